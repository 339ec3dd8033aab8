#pragma once
#include "shared/file_ref.h"

#include <QWidget>
#include <cstdint>

class LabBlockUI;
class QCheckBox;
class QLabel;
class QPushButton;
class QWindow;

// The preferences window: the capture options, the capture folder and three further options.
// Five of its check boxes are the live values of their preferences. One instance, made hidden
// on first reference; its close box only hides it.
class WinPref : public QWidget {
    Q_OBJECT
public:
    WinPref();
    ~WinPref() override;

    static constexpr int DesignWidth = 400;
    static constexpr int DesignHeight = 305;

    // The area below the menu bar that holds the controls; design positions are relative to it.
    QWidget *Content = nullptr;

    // Controls, in creation order.
    QLabel *StTextPathDossBtn = nullptr;
    QLabel *StTextCaptDossPath = nullptr;
    QCheckBox *CheckBoxCaptSon = nullptr;
    QCheckBox *CheckBoxCaptPasOmbre = nullptr;
    QCheckBox *CheckBoxCaptCurseur = nullptr;
    QCheckBox *CheckBoxAffApEnreg = nullptr;
    QCheckBox *CheckBoxAutoUpdt = nullptr;
    QCheckBox *CheckBoxAffHlpTg = nullptr;
    QPushButton *PushButt_ChoiDossCapt = nullptr;
    ::LabBlockUI *LabBlockUI(std::int64_t index) const;

    void CheckBoxAffHlpTg_Action();
    void PushButt_ChoiDossCapt_Action();
    bool Event_CancelClose(bool appQuitting);
    // Places the window 60 points right of and 20 points below the capture window's corner.
    void RePosWin();
    // Shows the capture folder's path as this system writes it ("/home/user/Pictures"), whole:
    // broken into lines after "/" and blanks, in a smaller type when 12 points do not hold it.
    // A nil folder shows the waiting placeholder.
    void AffDossPath(const FileRef &folder);
    // The path (or placeholder) that the label shows, without the line breaks put in to fit it.
    const QString &DossPathShown() const { return dossPathShown_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void keepAbove(QWindow *focused);
    QString dossPathShown_;
};

// The one preferences window, made hidden on first reference.
WinPref &winPref();
