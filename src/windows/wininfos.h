#pragma once
#include "shared/busy_scope.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class EventCanvas;
class LabBlockUI;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

// The about window, which doubles as the donation reminder. Application-modal; made when an
// opener refers to it and destroyed when it closes; it closes only through its three buttons.
class WinInfos : public QDialog {
    Q_OBJECT
public:
    WinInfos();
    ~WinInfos() override;

    static constexpr int DesignWidth = 430;
    static constexpr int DesignHeight = 480;

    // Controls, in creation order.
    QLabel *StaticTextVersion = nullptr;
    QLabel *StTextCopRight = nullptr;
    QTextEdit *TexteInfo = nullptr;
    QPushButton *BoutonOk = nullptr;
    QLabel *StaticTextNomProg = nullptr;
    QLabel *Web2 = nullptr;
    QLabel *Web1 = nullptr;
    QLabel *Email2 = nullptr;
    QLabel *Email1 = nullptr;
    QToolButton *BevButtDon = nullptr;
    QToolButton *BevButtDejDon = nullptr;
    EventCanvas *CanvDevLogo = nullptr;
    EventCanvas *CanvIcon = nullptr;
    ::LabBlockUI *LabBlockUI(std::int64_t index) const;

    // Handlers.
    void BoutonOk_Action();
    void BevButtDon_Action();
    void BevButtDejDon_Action();
    bool Web2_MouseDown(int x, int y);
    void Web2_MouseUp(int x, int y);
    bool Email2_MouseDown(int x, int y);
    void Email2_MouseUp(int x, int y);
    bool CanvDevLogo_MouseDown(int x, int y);
    void CanvDevLogo_MouseUp(int x, int y);
    // Pointer feedback of the clickable controls: the pointing hand over them.
    void Link_MouseEnter(QWidget &control);
    void Link_MouseExit(QWidget &control);

    void Event_Open();
    bool Event_CancelClose(bool appQuitting);

    // The licence notice that ends the information text.
    static QString LicenceNotice();
    // The mail address that the mail link opens for the given contact address.
    static QUrl MailUrl(const QString &address);

    bool DrapMovableModal = false; // the window refuses every close but through its buttons
    // Holds the user interface busy while the window is up; its end gives its hold back.
    std::optional<Fncts::BusyScope> busy;

    void setVisible(bool visible) override;
    // Closes the window as its buttons do (a quit from outside closes it this way).
    void FermeFentr();

public slots:
    void reject() override; // Escape is a close request like any other

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    QWidget *frontWindow() const;
    void paintFace(QToolButton &button);
    void releaseLink(bool &pressFlag, QWidget &control, int x, int y, const QUrl &address);

    bool OnWeb1 = false;
    bool OnEmail1 = false;
    bool OnEmail2 = false;
    bool OnWeb2 = false;
    bool OnDevLogo = false;
};

// The about window, made on first reference while none is alive.
WinInfos &winInfos();
// Whether an about window exists now, without making one.
bool winInfosExists();
