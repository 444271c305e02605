// The single-line numeric field of the suite's forms: an edit box that lets through only what
// can form a number, keeps at most `Decimals` decimal places while typing, toggles the sign
// with the minus key, checks optional limits when the user leaves it, and, while it does not
// have the focus, paints its value itself, grouped or fixed and aligned. The number lives only
// in the text: `Value` parses the text every time it is read.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <functional>

namespace zelta {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(quint8 Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(bool Ctl3D READ ctl3D WRITE setCtl3D)

public:
    // Sees every key press before the field acts on it. `key` is a Qt::Key code; a handler may
    // change it or set it to 0, which affects only the key's own action (caret movement,
    // Delete, ...). The character the key types, if any, goes through the key-press handler
    // and the field's character filter independently, as key-down and character are separate
    // steps in the forms' event model.
    using KeyDownHandler = std::function<void(int &key, Qt::KeyboardModifiers shift)>;
    // Sees each typed character before the field filters it; may change it or set it to null.
    using KeyPressHandler = std::function<void(QChar &key)>;
    using BeepHandler = std::function<void()>;

    explicit TNumEdit(QWidget *parent = nullptr);

    // Horizontal alignment (left, right or centre) of the edited text and of the painted value.
    // Hides QLineEdit::setAlignment so that the text stays at the top, where the painted value
    // is drawn, and the whole text is selected again while focused.
    void setAlignment(Qt::Alignment alignment);

    quint8 decimals() const { return decimals_; }
    // Rewrites the text with the current value rounded to the new number of places.
    void setDecimals(quint8 decimals);

    // Limits checked on leaving the field; both 0 means no limits.
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    double value() const;
    void setValue(double value);

    // Three-dimensional look (the default); off, a framed field is drawn flat with a thin
    // frame while unfocused.
    bool ctl3D() const { return ctl3D_; }
    void setCtl3D(bool on);

    void setOnKeyDown(KeyDownHandler handler) { onKeyDown_ = std::move(handler); }
    void setOnKeyPress(KeyPressHandler handler) { onKeyPress_ = std::move(handler); }
    // Replaces the system beep of rejected keys and of an out-of-range value (tests count them).
    void setBeepHandler(BeepHandler handler) { beep_ = std::move(handler); }

    // Reads a text as the field does: digits and the first decimal separator of the process's
    // current format, negative when the text starts with "-".
    static double ValueFromText(const QString &text);

    // True when the value is within the limits (or there are none). Otherwise notifies
    // outOfRange (or beeps when nothing is connected), selects the text and takes the focus
    // back, and returns false.
    bool RangeValid();

    // Left and top offsets, in device pixels inside the frame, of the value painted while the
    // field does not have the focus.
    QPoint unfocusedTextOffset() const;

    // The text painted while unfocused: grouped or fixed form of the value.
    QString paintedText() const;

signals:
    // The focus came into the field from elsewhere (not a return to a reactivated window).
    void entered();
    // The focus left the field and the value passed the range check.
    void exited();
    // Leaving was refused because the value is outside MinValue..MaxValue.
    void outOfRange();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void typeChar(QChar ch);
    void filterChar();
    void toggleSign();
    void jumpToDecimals();
    void limitDecimals();
    void deliver(QChar ch);
    void reject();
    void beep();
    void pasteNumber(QClipboard::Mode mode);
    bool fits(const QString &candidate) const;
    QString withSelectionReplaced(const QString &insert) const;
    int selStart() const;
    QRect clientRect() const;
    QString fixedText() const;

    quint8 decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    bool ctl3D_ = true;
    KeyDownHandler onKeyDown_;
    KeyPressHandler onKeyPress_;
    BeepHandler beep_;
    QChar PendingKey;            // the character going through the key steps; null = none
    bool entered_ = false;       // focus came in and has not left (a deactivated window keeps it)
    bool refocusing_ = false;    // RangeValid is taking the focus back: text stays as typed
    bool selectOnPress_ = false; // focus came with a mouse press: select all after it
};

} // namespace zelta
