// Exact page boxes and subset font names in QPdfWriter's output.
#include "platform/report/PdfFixupDevice.h"

#include <QRegularExpression>

namespace zreport {

namespace {

// Filters the PDF on its way to the target: writeData() cuts the bytes into lines and stream data,
// and takeLine() corrects page boxes and font names. These edits change line lengths, so the
// offset of each object is recorded as it goes out, and the cross-reference table and its start
// offset are rewritten from these records. Output goes through put(), whose outPos_ is the base of
// these offsets. Stream data is never altered, so stream lengths stay valid.
const QByteArray kEndStreamLine = QByteArrayLiteral("\nendstream");

// Fixed notation, because PDF numbers allow no exponent.
QByteArray number(double value) {
    return QByteArray::number(value, 'f', 6);
}

} // namespace

PdfFixupDevice::PdfFixupDevice(QIODevice *target, QSizeF pageSizePt)
    : target_(target)
    , pageSizePt_(pageSizePt) {
    open(QIODevice::WriteOnly);
}

void PdfFixupDevice::put(const QByteArray &bytes) {
    if (failed_) {
        return;
    }
    // A short write counts as a failure; from then on put() drops everything and writeData()
    // returns -1.
    if (target_->write(bytes) != bytes.size()) {
        failed_ = true;
        setErrorString(target_->errorString());
        return;
    }
    outPos_ += bytes.size();
}

qint64 PdfFixupDevice::writeData(const char *data, qint64 len) {
    QByteArrayView input(data, len);
    while (!input.isEmpty()) {
        if (inStream_) {
            // Stream data passes through; only the line that ends it is looked for. A few bytes
            // stay back in case the keyword is split between two writes.
            streamTail_.append(input);
            input = {};
            const qsizetype end = streamTail_.indexOf(kEndStreamLine);
            if (end < 0) {
                // The keyword with its newline has 10 bytes, so at most 9 of them can have arrived
                // without a match.
                const qsizetype keep = kEndStreamLine.size() - 1;
                if (streamTail_.size() > keep) {
                    put(streamTail_.left(streamTail_.size() - keep));
                    streamTail_.remove(0, streamTail_.size() - keep);
                }
                continue;
            }
            // The newline goes out with the data, and the rest, starting at "endstream", is read
            // as lines again. The tail is cleared before the nested call, which may enter another
            // stream and fill it anew.
            put(streamTail_.left(end + 1));
            const QByteArray rest = streamTail_.mid(end + 1);
            streamTail_.clear();
            inStream_ = false;
            writeData(rest.constData(), rest.size());
            continue;
        }
        const qsizetype newline = input.indexOf('\n');
        if (newline < 0) {
            // An unfinished line waits here for the next write.
            line_.append(input);
            break;
        }
        line_.append(input.first(newline + 1));
        input = input.sliced(newline + 1);
        takeLine(std::move(line_));
        line_.clear();
    }
    // Bytes held back in line_ or streamTail_ count as written, since the caller must not send
    // them again.
    return failed_ ? -1 : len;
}

QByteArray PdfFixupDevice::fixMediaBox(const QByteArray &line) const {
    static const QRegularExpression box(
        QStringLiteral(R"(^/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\]\s*$)"));
    const auto match = box.match(QString::fromLatin1(line));
    if (!match.hasMatch() || pageSizePt_.isEmpty()) {
        return line;
    }
    // The writer puts the page's top at its rounded height; the box keeps that top and reaches
    // down to the exact height.
    const double top = match.captured(2).toDouble();
    // For A4 the writer's height of 842 and the exact 841.889764 give a bottom edge of 0.110236
    // and a top of 842.
    return "/MediaBox [0 " + number(top - pageSizePt_.height()) + ' ' +
           number(pageSizePt_.width()) + ' ' + number(top) + "]\n";
}

void PdfFixupDevice::takeLine(QByteArray line) {
    static const QRegularExpression objectStart(QStringLiteral(R"(^(\d+) 0 obj\s*$)"));
    static const QRegularExpression fontName(
        QStringLiteral(R"(^/FontName /([A-Z]{6})\+(\S+)\s*$)"));
    static const QRegularExpression baseFont(QStringLiteral(R"(^/BaseFont /(\S+)\s*$)"));
    static const QRegularExpression xrefEntry(
        QStringLiteral(R"(^(\d{10}) (\d{5}) ([nf]) ?\r?\n$)"));
    static const QRegularExpression subsection(QStringLiteral(R"(^(\d+) (\d+)\s*$)"));

    const QString text = QString::fromLatin1(line);
    // The line after "startxref" is the writer's own offset and is replaced by the recorded one.
    if (expectStartXref_) {
        expectStartXref_ = false;
        put(QByteArray::number(xrefOffset_) + '\n');
        return;
    }
    if (xrefOffset_ >= 0 && (xrefLeft_ > 0 || xrefNext_ >= 0)) {
        if (xrefLeft_ > 0) {
            const auto entry = xrefEntry.match(text);
            if (entry.hasMatch()) {
                const int object = xrefNext_++;
                --xrefLeft_;
                // Free entries and objects without a recorded offset keep their line.
                if (entry.captured(3) == QLatin1String("n") && object >= 0 &&
                    static_cast<size_t>(object) < objectOffsets_.size() &&
                    objectOffsets_[object] >= 0) {
                    // The offset fills exactly 10 digits, 1234 becoming 0000001234, because table
                    // entries have a fixed width.
                    line = QByteArray::number(objectOffsets_[object]).rightJustified(10, '0') +
                           line.mid(10);
                }
                put(line);
                return;
            }
        }
        const auto header = subsection.match(text);
        if (header.hasMatch()) {
            // A header "0 12" announces entries for objects 0 to 11.
            xrefNext_ = header.captured(1).toInt();
            xrefLeft_ = header.captured(2).toInt();
            put(line);
            return;
        }
        // Another kind of line, such as "trailer", ends the table and is handled below like any
        // other.
        xrefNext_ = -1;
        xrefLeft_ = 0;
    }
    if (line == "xref\n") {
        // Taken before put(), so it is the position of the line's first byte; the object offsets
        // below rely on the same order.
        xrefOffset_ = outPos_;
        xrefNext_ = 0;
    } else if (line == "startxref\n") {
        expectStartXref_ = xrefOffset_ >= 0;
    } else if (line == "stream\n") {
        inStream_ = true;
        streamTail_.clear();
    } else if (const auto object = objectStart.match(text); object.hasMatch()) {
        const size_t n = object.captured(1).toULongLong();
        if (objectOffsets_.size() <= n) {
            // -1 marks numbers whose object has not been seen.
            objectOffsets_.resize(n + 1, -1);
        }
        objectOffsets_[n] = outPos_;
    } else if (line.startsWith("/MediaBox ")) {
        line = fixMediaBox(line);
    } else if (const auto tagged = fontName.match(text); tagged.hasMatch()) {
        // After "/FontName /ABCDEF+Foo" a later "/BaseFont /Foo" becomes "/BaseFont /ABCDEF+Foo".
        // This needs the FontName line to come first; otherwise the BaseFont line passes
        // unchanged.
        subsetNames_.insert(tagged.captured(2).toLatin1(),
                            (tagged.captured(1) + u'+' + tagged.captured(2)).toLatin1());
    } else if (const auto base = baseFont.match(text); base.hasMatch()) {
        const auto found = subsetNames_.constFind(base.captured(1).toLatin1());
        if (found != subsetNames_.cend()) {
            line = "/BaseFont /" + *found + '\n';
        }
    }
    put(line);
}

} // namespace zreport
