// A horizontal strip of a report printed as a whole: page header and footer, detail, summary,
// group header and footer. It owns its components, positioned in millimetres from its top
// left; its height is the design height, which it exceeds only when it grows with its content.
#pragma once

#include "platform/report/Component.h"
#include "platform/report/DBCalc.h"
#include "platform/report/DBText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/RowView.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemVariable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zreport {

enum class BandKind { PageHeader, PageFooter, Detail, Summary, GroupHeader, GroupFooter };

class Band {
public:
    explicit Band(BandKind kind)
        : kind_(kind) {}
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return kind_; }
    const QString &name() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    double height() const { return heightMm_; } // mm
    void setHeight(double mm) { heightMm_ = mm; }

    bool growsWithContent() const { return grows_; }
    void setGrowsWithContent(bool on) { grows_ = on; }

    // A hidden band prints nothing; a before-print handler may hide or show it.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Runs before each print of the band, before it is measured, in print order, with the row
    // the band prints and the band itself (its components and visibility are the handler's
    // to set).
    using BeforePrint = std::function<void(const RowView &row, Band &band)>;
    const BeforePrint &beforePrint() const { return beforePrint_; }
    void setBeforePrint(BeforePrint handler) { beforePrint_ = std::move(handler); }

    Label &addLabel(const QString &name, const QString &text, const QRectF &boxMm,
                    const FontSpec &font, Alignment alignment = Alignment::Left);
    DBText &addDBText(const QString &name, const QString &field, const QRectF &boxMm,
                      const FontSpec &font, Alignment alignment = Alignment::Left);
    DBCalc &addDBCalc(const QString &name, const QString &field, const QRectF &boxMm,
                      const FontSpec &font, Alignment alignment = Alignment::Left);
    Memo &addMemo(const QString &name, const QStringList &lines, const QRectF &boxMm,
                  const FontSpec &font);
    DBMemo &addDBMemo(const QString &name, const QString &field, const QRectF &boxMm,
                      const FontSpec &font);
    SystemVariable &addSystemVariable(const QString &name, SystemVariableKind variable,
                                      const QRectF &boxMm, const FontSpec &font,
                                      Alignment alignment = Alignment::Left);
    Rectangle &addRectangle(const QString &name, const QRectF &boxMm);
    Line &addLine(const QString &name, const QRectF &boxMm, LineOrientation orientation,
                  double weightPt);

    // In z-order: later components draw over earlier ones.
    const std::vector<std::unique_ptr<Component>> &components() const { return components_; }
    Component *findComponent(const QString &name) const;
    // The same, as the type the caller expects; ReportError when missing or of another kind.
    template <class T>
    T &component(const QString &name) const {
        if (auto *found = dynamic_cast<T *>(findComponent(name))) {
            return *found;
        }
        throwMissingComponent(name);
    }

private:
    [[noreturn]] void throwMissingComponent(const QString &name) const;

    template <class T, class... Args>
    T &add(Args &&...args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T &ref = *owned;
        components_.push_back(std::move(owned));
        return ref;
    }

    BandKind kind_;
    QString name_;
    double heightMm_{0.0};
    bool grows_{false};
    bool visible_{true};
    BeforePrint beforePrint_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace zreport
