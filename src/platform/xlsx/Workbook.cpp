// The workbook over libxlsxwriter. The library creates the file only when the workbook is
// closed, so the temporary name is reserved first (which also proves the folder writable
// before any row is written), and the finished file is renamed over the target: a rename
// within one folder never leaves a half-written file under the target's name.
#include "platform/xlsx/Workbook.h"

#include "platform/core/DisplayFormat.h"
#include "platform/core/OutputFile.h"
#include "platform/core/SystemError.h"
#include "platform/xlsx/XlsxWriterLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zxlsx {

namespace {

// Excel's number formats for dates; the letters mean the same whatever the locale.
constexpr const char *kDateFormat = "dd/mm/yyyy";
constexpr const char *kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";

QString libraryError(lxw_error error) {
    return QString::fromUtf8(xlsxWriter().lxw_strerror(error));
}

// A pipe or a device cannot take a rename: the finished workbook is streamed into it.
void copyInto(const QString &from, const QString &to) {
    QFile source(from);
    QFile target(to);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly) ||
        !target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                        .arg(to, zelta::fileErrorText(target, errno))
                        .toStdString());
    }
    char buffer[1 << 16];
    for (qint64 n; (n = source.read(buffer, sizeof buffer)) > 0;) {
        errno = 0;
        if (target.write(buffer, n) != n) {
            throw Error(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                            .arg(to, zelta::fileErrorText(target, errno))
                            .toStdString());
        }
    }
}

} // namespace

struct Workbook::State {
    QStringList cutCells; // texts cut to kMaxTextLength, as "B2"
    zelta::OutputMode mode = zelta::OutputMode::Replace;
    zelta::TemporaryLock tempLock; // tells a later run this file is not a leftover
    QString tempPath;
    QByteArray tempPathBytes;
    QByteArray tempDirBytes;
    lxw_workbook *book = nullptr;
    std::vector<lxw_worksheet *> sheets;
    lxw_format *dateFormat = nullptr;
    lxw_format *dateTimeFormat = nullptr;
    bool committed = false;

    ~State() {
        if (book != nullptr) {
            // Closing is the only way the library frees a workbook; it writes the temporary
            // file, which goes right after.
            xlsxWriter().workbook_close(book);
        }
        if (!committed && !tempPath.isEmpty()) {
            QFile::remove(tempPath);
        }
    }
};

Workbook::Workbook(const QString &path)
    : state_(std::make_unique<State>())
    , path_(path) {
    xlsxWriter(); // a writer that can't be loaded fails before any file is touched
    try {
        state_->mode = zelta::checkOutputTarget(path);
    } catch (const std::runtime_error &e) {
        throw Error(e.what());
    }
    const QFileInfo target(path);
    const QString prefix = QStringLiteral(".") + target.fileName() + QStringLiteral(".");
    zelta::removeStaleTemporaries(target.absolutePath(),
                                  zelta::temporaryNamePattern(prefix, QString()));
    QTemporaryFile reserve(target.absoluteDir().filePath(prefix + QStringLiteral("XXXXXX")));
    reserve.setAutoRemove(false);
    errno = 0;
    if (!reserve.open()) {
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                        .arg(path, zelta::fileErrorText(reserve, errno))
                        .toStdString());
    }
    state_->tempPath = reserve.fileName();
    state_->tempLock = zelta::TemporaryLock(state_->tempPath);
    reserve.close();
    state_->tempPathBytes = QFile::encodeName(state_->tempPath);
    // The worksheets' row files go beside the target too: its disk is the one known to have
    // room for the workbook.
    state_->tempDirBytes = QFile::encodeName(target.absolutePath());

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = state_->tempDirBytes.data();
    options.use_zip64 = LXW_TRUE;
    state_->book = xlsxWriter().workbook_new_opt(state_->tempPathBytes.constData(), &options);
    if (state_->book == nullptr) {
        throw Error(
            QStringLiteral("Não foi possível criar a planilha %1.").arg(path).toStdString());
    }
    state_->dateFormat = xlsxWriter().workbook_add_format(state_->book);
    xlsxWriter().format_set_num_format(state_->dateFormat, kDateFormat);
    state_->dateTimeFormat = xlsxWriter().workbook_add_format(state_->book);
    xlsxWriter().format_set_num_format(state_->dateTimeFormat, kDateTimeFormat);
}

Workbook::~Workbook() = default;

int Workbook::addWorksheet(const QString &name) {
    const QByteArray bytes = name.toUtf8();
    lxw_worksheet *sheet = xlsxWriter().workbook_add_worksheet(
        state_->book, name.isEmpty() ? nullptr : bytes.constData());
    if (sheet == nullptr) {
        throw Error(QStringLiteral("Nome de planilha inválido: \"%1\".").arg(name).toStdString());
    }
    state_->sheets.push_back(sheet);
    return static_cast<int>(state_->sheets.size()) - 1;
}

namespace {

void check(lxw_error error, int row, int column) {
    if (error != LXW_NO_ERROR) {
        throw Error(QStringLiteral("Célula (linha %1, coluna %2): %3")
                        .arg(row + 1)
                        .arg(column + 1)
                        .arg(libraryError(error))
                        .toStdString());
    }
}

} // namespace

QString Workbook::cellName(int row, int column) {
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) {
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    }
    return letters + QString::number(row + 1);
}

void Workbook::writeText(int sheet, int row, int column, const QString &text) {
    QStringView kept(text);
    if (kept.size() > kMaxTextLength) {
        // Cut where the format's limit falls, never between the halves of a surrogate pair.
        kept = kept.first(kMaxTextLength - (kept.at(kMaxTextLength - 1).isHighSurrogate() ? 1 : 0));
        state_->cutCells << cellName(row, column);
    }
    const QByteArray bytes = kept.toUtf8();
    check(xlsxWriter().worksheet_write_string(
              state_->sheets.at(static_cast<std::size_t>(sheet)), static_cast<lxw_row_t>(row),
              static_cast<lxw_col_t>(column), bytes.constData(), nullptr),
          row, column);
}

void Workbook::writeNumber(int sheet, int row, int column, double value) {
    check(xlsxWriter().worksheet_write_number(state_->sheets.at(static_cast<std::size_t>(sheet)),
                                              static_cast<lxw_row_t>(row),
                                              static_cast<lxw_col_t>(column), value, nullptr),
          row, column);
}

void Workbook::writeDateTime(int sheet, int row, int column, zelta::DateTime value) {
    // The library's day count is the spreadsheet's serial date from 01/03/1900 on. Before it
    // the format's calendar counts a 29/02/1900 that never was (01/01/1900 is serial 1), and
    // before 01/01/1900 it has no serial: such a date goes as its text. Below one day (a null
    // date is 0) the value is a time of day, the same in both.
    constexpr double kFirstOfJanuary1900 = 2;
    constexpr double kFirstOfMarch1900 = 61;
    if (value < 0 || (value >= 1 && value < kFirstOfJanuary1900)) {
        writeText(sheet, row, column, zelta::formatDateTime(QStringLiteral("dd/mm/yyyy"), value));
        return;
    }
    if (value >= kFirstOfJanuary1900 && value < kFirstOfMarch1900) {
        value -= 1;
    }
    lxw_format *format = value == std::floor(value) ? state_->dateFormat : state_->dateTimeFormat;
    check(xlsxWriter().worksheet_write_number(state_->sheets.at(static_cast<std::size_t>(sheet)),
                                              static_cast<lxw_row_t>(row),
                                              static_cast<lxw_col_t>(column), value, format),
          row, column);
}

void Workbook::setColumnWidth(int sheet, int column, double characters) {
    check(xlsxWriter().worksheet_set_column(state_->sheets.at(static_cast<std::size_t>(sheet)),
                                            static_cast<lxw_col_t>(column),
                                            static_cast<lxw_col_t>(column), characters, nullptr),
          0, column);
}

QStringList Workbook::cutCells() const {
    return state_->cutCells;
}

void Workbook::commit() {
    lxw_workbook *book = state_->book;
    state_->book = nullptr;
    const lxw_error error = xlsxWriter().workbook_close(book);
    if (error != LXW_NO_ERROR) {
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                        .arg(path_, libraryError(error))
                        .toStdString());
    }
    // The reserved file was made private to the user; the workbook gets a document's usual
    // permissions.
    QFile::setPermissions(state_->tempPath, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther);
    if (state_->mode == zelta::OutputMode::InPlace) {
        copyInto(state_->tempPath, path_); // the temporary file goes with the state
        return;
    }
    if (std::rename(state_->tempPathBytes.constData(), QFile::encodeName(path_).constData()) != 0) {
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                        .arg(path_, zelta::systemErrorText(errno))
                        .toStdString());
    }
    state_->committed = true;
}

} // namespace zxlsx
