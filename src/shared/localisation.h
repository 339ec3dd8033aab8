#pragma once
#include <QString>

#include <span>

class QCoreApplication;
class QLocale;
class QTranslator;

// The program's localised texts: one function per text key. Each returns the text that the
// installed translation holds for "Localisation.<Key>", or the built-in French default.
// Some defaults break their lines with LF and others with CR, as they have always been stored;
// callers that show them as plain text turn CR into LF. Texts that take values hold the marker
// "¿%" between their pieces (see Fncts::FracTexte).
namespace Localisation {

// Menu titles, menu item texts and window titles.
QString Menu_Aide();
QString Menu_AideAide();
QString Menu_AppleApropos();
QString Menu_AppleVMaJ();
QString Menu_Capt();
QString Menu_CaptChoiFich();
QString Menu_CaptEnreg();
QString Menu_CaptEnregSs();
QString Menu_CaptFenetr();
QString Menu_CaptSelect();
QString Menu_CaptTtEcr();
QString Menu_CaptTtEcrDiff();
QString Menu_CaptWinTransp();
QString Menu_Edit();
QString Menu_EditClear();
QString Menu_EditCopy();
QString Menu_EditCut();
QString Menu_EditPaste();
QString Menu_EditSelectAll();
QString Menu_FichChLoupe();
QString Menu_Fichier();
QString Menu_Preferences();
QString Menu_WinCapt1erPlan();
QString Menu_WinKey();

// Button captions and the help tags of buttons.
QString Btn_Annuler();
QString Btn_AppFront_HT();
QString Btn_CentrImg_HT();
QString Btn_ChoisirDoss();
QString Btn_DejDon();
QString Btn_DimDef_HT();
QString Btn_DpiDef_HT();
QString Btn_EchDef_HT();
QString Btn_EffCadrCrop_HT();
QString Btn_FAQ();
QString Btn_FaireDon();
QString Btn_Fermer();
QString Btn_Historic();
QString Btn_ImgFond_HT();
QString Btn_LireAbout();
QString Btn_NePasQuit();
QString Btn_Ok();
QString Btn_Quit();
QString Btn_Remplacer();
QString Btn_RotatImg_HT();
QString Btn_SaveFich_HT();
QString Btn_SelCoul_HT();
QString Btn_SiteWeb();
QString Btn_SymAxeVH_HT();

// Prompts, messages and the placeholder of an empty read-out.
QString Txt_AideNonDispo();
QString Txt_Attente();
QString Txt_ChoisirUnDoss();
QString Txt_CodeCoul();
QString Txt_DossImgPb();
QString Txt_DropQueFichImg();
QString Txt_EnregImposs();
QString Txt_ImgNonSauv();
QString Txt_NomExisteRempl();
QString Txt_NotesKey();
QString Txt_Rempl_Imposs();
QString Txt_SelectApplic();
QString Txt_SelectCoul();
QString Txt_SelectDossSauv();
QString Txt_SelectFichImg();
QString Txt_Ver_MaJ_impo();
QString Txt_Ver_Nouv();
QString Txt_Ver_a_jour();

// Check boxes, labels, the preferences check box and the slider.
QString ChBoxAffApEnreg();
QString ChBoxAffHlpTg();
QString ChBoxCaptCurseur();
QString ChBoxCaptPasOmbre();
QString ChBoxCaptSon();
QString ChBoxLcLoupe();
QString ChBoxLcLoupe_HT();
QString ChBoxQtLoupe();
QString ChBoxQtLoupe_HT();
QString Pref_ChBoxAutoUpdt();
QString SliderTransp_HT();
QString StTxtAngRect_HT();
QString StTxtDiagRect_HT();
QString StTxtNomsTouchs_HT();
QString StTxtPathDossCapt();
QString StTxtTaillRect_HT();

// The about window.
QString Infos_StTextCopRight();
QString Infos_Texte();
QString Infos_Text_Don();

// One text key: its lookup key ("Localisation.Menu_Aide"), its function and its French default.
struct TextKey {
    const char *key;
    QString (*text)();
    QStringView frenchDefault;
};
// Every key, in the order of the declarations above.
std::span<const TextKey> allTexts();

// Context under which the translations are filed.
inline constexpr char TranslationContext[] = "Localisation";

// Loads into translator the table for locale's language from folder (the bundled tables
// by default). False when there is none: the French defaults then apply.
bool loadTable(QTranslator &translator, const QLocale &locale,
               const QString &folder = QStringLiteral(":/translations"));
// Installs the table matching the system locale (English for English locales, none for French).
// Call once, after the application object is made and before any text is asked for.
void installTranslator(QCoreApplication &application);

} // namespace Localisation
