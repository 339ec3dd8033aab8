#pragma once
#include <QWidget>
#include <cstdint>

class QKeyEvent;

class LabBlockUI;
class QLabel;
class QTextEdit;

// The key-code window: names the key struck on a US keyboard and shows its character code.
// Made when shown, destroyed when closed; its place is kept in App::WKeyL / WKeyT.
class WinKey : public QWidget {
    Q_OBJECT
public:
    WinKey();
    ~WinKey() override;

    static constexpr int DesignWidth = 260;
    static constexpr int DesignHeight = 88;

    // The area below the menu bar that holds the controls; design positions are relative to it.
    QWidget *Content = nullptr;

    // Controls, in creation order.
    QLabel *StTextNomsTouchs = nullptr;
    QLabel *StTextCodeAsc = nullptr;
    QLabel *StTextNotes = nullptr;
    QTextEdit *TxtAreaTouch = nullptr;
    ::LabBlockUI *LabBlockUI(std::int64_t index) const;

    void Event_Open();
    bool Event_CancelClose(bool appQuitting);

    // The text area's key-down: every key is shown and none has its usual effect.
    bool TxtAreaTouch_KeyDown(const QString &key);
    // Shows the name of the key held, the code of the key's text and that text between grey quotes.
    void AffichTouch(const QString &touch);
    // The name of the key held now with the modifiers' symbols, "##" when several are held.
    QString RetTextTouchAsync(std::int32_t code) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void keyStruck(const QKeyEvent &event);
    // Characters that an input method gives, each shown as a key struck.
    void composed(const QString &text);
    bool opened_ = false;
};

// The key-code window, made on first reference after the last one closed.
WinKey &winKey();
// Whether a key-code window exists now, without making one.
bool winKeyExists();
