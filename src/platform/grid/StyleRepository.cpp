// Grid styles and style sheets, looked up by name.
#include "StyleRepository.h"

namespace zgrid {

QFont GridStyle::font(const QFont &base) const {
    QFont f = base;
    if (fontName) {
        f.setFamily(*fontName);
    }
    if (fontPixels) {
        f.setPixelSize(*fontPixels);
    }
    if (bold) {
        f.setBold(true);
    }
    return f;
}

StyleRepository::StyleRepository(QObject *parent, const QString &componentName)
    : QObject(parent) {
    setObjectName(componentName);
}

void StyleRepository::addStyle(GridStyle style) {
    for (GridStyle &s : styles_) {
        if (s.name == style.name) {
            s = std::move(style);
            return;
        }
    }
    styles_.append(std::move(style));
}

void StyleRepository::addStyleSheet(StyleSheet sheet) {
    for (StyleSheet &s : sheets_) {
        if (s.name == sheet.name) {
            s = std::move(sheet);
            return;
        }
    }
    sheets_.append(std::move(sheet));
}

const GridStyle *StyleRepository::style(const QString &name) const {
    for (const GridStyle &s : styles_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const StyleSheet *StyleRepository::styleSheet(const QString &name) const {
    for (const StyleSheet &s : sheets_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const GridStyle *StyleRepository::styleFor(const QString &sheetName, ViewElement element) const {
    const StyleSheet *sheet = styleSheet(sheetName);
    if (sheet == nullptr) {
        return nullptr;
    }
    const auto it = sheet->styles.constFind(element);
    return it == sheet->styles.cend() ? nullptr : style(it.value());
}

QStringList StyleRepository::styleNames() const {
    QStringList names;
    for (const GridStyle &s : styles_) {
        names << s.name;
    }
    return names;
}

QStringList StyleRepository::styleSheetNames() const {
    QStringList names;
    for (const StyleSheet &s : sheets_) {
        names << s.name;
    }
    return names;
}

} // namespace zgrid
