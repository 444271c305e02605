// The tool-bar button of the form family: a flat speed button 65 x 26 with its caption, bold
// and navy, under a glyph that has an enabled and a disabled image; it never takes the focus
// and shows its hint on hover unless told not to. Its click runs the handler bound to it now,
// so a form can rebind a button after a base class bound it.
#pragma once

#include <QFont>
#include <QIcon>
#include <QToolButton>

#include <functional>

namespace zelta {

class ToolBarButton : public QToolButton {
    Q_OBJECT
public:
    // A click handler of the system's kind, `Handler(Sender)`; Sender is the button clicked.
    using ClickHandler = std::function<void(QObject *Sender)>;

    static constexpr int kWidth = 65;
    static constexpr int kHeight = 26;

    ToolBarButton(QWidget *parent, const QString &componentName, const QString &caption,
                  const QString &hint, const QIcon &glyph);

    const ClickHandler &onClick() const { return onClick_; }
    void setOnClick(ClickHandler handler) { onClick_ = std::move(handler); }
    // Binds a form's handler; a virtual handler runs the most derived override at click time.
    template <typename Form>
    void setOnClick(Form *form, void (Form::*handler)(QObject *)) {
        onClick_ = [form, handler](QObject *sender) { (form->*handler)(sender); };
    }

    bool showHint() const { return showHint_; }
    void setShowHint(bool show) { showHint_ = show; }

protected:
    bool event(QEvent *event) override;
    // Glyph and caption placed by hand: the style's layout clips the caption's descenders.
    void paintEvent(QPaintEvent *event) override;

private:
    ClickHandler onClick_;
    bool showHint_ = true;
};

} // namespace zelta
