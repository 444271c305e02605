// An output filter between QPdfWriter and the file, mending two things the writer leaves
// short: it rounds the page to whole points in /MediaBox, and it names embedded font subsets
// without their subset tag in /BaseFont (readers then take them for whole fonts). The filter
// writes the exact page box and the tagged names as the bytes stream by, and rewrites the
// cross-reference offsets that the longer names shift. Stream data passes untouched; nothing
// is buffered beyond the current line.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QSizeF>

#include <vector>

namespace zreport {

class PdfFixupDevice : public QIODevice {
public:
    // `pageSizePt`: the exact page size, in points. The device opens itself write-only.
    PdfFixupDevice(QIODevice *target, QSizeF pageSizePt);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    void takeLine(QByteArray line);
    void put(const QByteArray &bytes);
    QByteArray fixMediaBox(const QByteArray &line) const;

    QIODevice *target_;
    QSizeF pageSizePt_;
    QByteArray line_;                   // text mode: the line being collected
    bool inStream_{false};              // inside stream data
    QByteArray streamTail_;             // stream data held back, to find "endstream" across writes
    qint64 outPos_{0};                  // bytes written to the target
    std::vector<qint64> objectOffsets_; // by object number, in the output
    QHash<QByteArray, QByteArray> subsetNames_; // "LiberationSans" -> "ABCDEF+LiberationSans"
    qint64 xrefOffset_{-1};
    int xrefNext_{-1}; // object number of the next cross-reference entry
    int xrefLeft_{0};  // entries left in the current subsection
    bool expectStartXref_{false};
    bool failed_{false};
};

} // namespace zreport
