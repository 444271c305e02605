// Binding libxlsxwriter on first use, by the file name the build linked against.
#include "platform/xlsx/XlsxWriterLibrary.h"

#include "platform/xlsx/Workbook.h"

#include <QString>

#include <dlfcn.h>

namespace zxlsx {

namespace {

class Binding {
public:
    Binding()
        : handle_(dlopen(ZELTA_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            fail(QString::fromLocal8Bit(dlerror()));
        }
        bind(api_.workbook_new_opt, "workbook_new_opt");
        bind(api_.workbook_add_format, "workbook_add_format");
        bind(api_.workbook_add_worksheet, "workbook_add_worksheet");
        bind(api_.workbook_close, "workbook_close");
        bind(api_.format_set_num_format, "format_set_num_format");
        bind(api_.worksheet_write_string, "worksheet_write_string");
        bind(api_.worksheet_write_number, "worksheet_write_number");
        bind(api_.worksheet_set_column, "worksheet_set_column");
        bind(api_.lxw_strerror, "lxw_strerror");
    }
    ~Binding() { dlclose(handle_); }
    Binding(const Binding &) = delete;
    Binding &operator=(const Binding &) = delete;

    const XlsxWriterLibrary &api() const { return api_; }

private:
    template <typename Fn>
    void bind(Fn &slot, const char *name) {
        void *symbol = dlsym(handle_, name);
        if (symbol == nullptr) {
            const QString why = QString::fromLocal8Bit(dlerror());
            dlclose(handle_);
            fail(why);
        }
        slot = reinterpret_cast<Fn>(symbol);
    }

    [[noreturn]] static void fail(const QString &why) {
        throw Error(QStringLiteral("Não foi possível carregar a biblioteca de planilhas %1: %2")
                        .arg(QLatin1String(ZELTA_XLSXWRITER_SONAME), why)
                        .toStdString());
    }

    void *handle_;
    XlsxWriterLibrary api_{};
};

} // namespace

const XlsxWriterLibrary &xlsxWriter() {
    // A constructor that throws leaves the static unmade: the next call tries again.
    static const Binding binding;
    return binding.api();
}

} // namespace zxlsx
