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

// Messages of this program beyond the texts above, looked up under "Message.<Key>".
// A web page, a new mail, or a file or folder that no program could open, or an address that is
// no web page; each ends with a colon, and the address or path follows it.
QString Msg_OpenWebFailed();
QString Msg_OpenMailFailed();
QString Msg_RevealFailed();
QString Msg_AddressNotWebPage();
// A capture that was not made: the reason takes the marker's place.
QString Msg_CaptureFailed();
QString Msg_CaptureNoFile();
QString Msg_CaptureToolStopped();
// The capture folder's fallback when there is no Desktop: the home folder's path at the marker.
QString Msg_DossImgHome();
// A save that failed where no file had that name.
QString Msg_SaveFailed();
// The settings: kept in the fallback folder (the folder that failed, then the one used), and
// what a failed write leaves.
QString Msg_PrefsFallback();
QString Msg_PrefsKept();
QString Msg_PrefsNotSaved();
// The settings file's path holds something that is not a file (its path at the marker): it is
// neither read nor replaced.
QString Msg_PrefsNotRegular();
// A capture that the capture window could not show stays in its file, whose path takes the
// marker's place.
QString Msg_CaptureKept();
// A picture that does not open: the file's name and the reason at the markers; the kinds of
// failure; a picture over the allocation limit (its width, height, bytes a pixel, the memory it
// needs and the limit, in MiB).
QString Msg_PictureNotOpened();
QString Msg_PictureUnreadable();
QString Msg_PictureUnknownFormat();
QString Msg_PictureDamaged();
QString Msg_PictureTooLarge();
// The picture readers' reasons, a value of the file's at each marker.
QString Why_NoSuchFile();
QString Why_FileEmpty();
QString Why_DataStopsShort();
QString Why_FileStopsShort();
QString Why_FileLargerThanPictures();
QString Why_HeaderStopsShort();
QString Why_BmpNoChannels();
QString Why_NoArea();
QString Why_BitmapNoArea();
QString Why_FrameNoArea();
QString Why_PackedRowShort();
QString Why_ScanLineShort();
QString Why_ColourTable();
QString Why_Region();
QString Why_RowBytes();
QString Why_PictVectorOnly();
QString Why_PictIndexedBits();
QString Why_PictDirectBits();
QString Why_Pict16Packing();
QString Why_Pict32Packing();
QString Why_PictOpcode();
QString Why_PictNoVersion();
QString Why_PsdNoSignature();
QString Why_PsdLargeDocument();
QString Why_PsdVersion();
QString Why_PsdColourMode();
QString Why_PsdChannelBits();
QString Why_PsdChannels();
QString Why_PsdCompression();
QString Why_TgaHeaderType();
QString Why_TgaPixelBits();
QString Why_TgaColourMap();
QString Why_PdfNoHelper();
QString Why_PdfOnlyHelper();
QString Why_PdfNotStarted();
QString Why_PdfDeadline();
QString Why_PdfFailed();
QString Why_PdfNoSense();
QString Why_PsdChannelSize();
// What a path names, the system's refusals, Qt's decoders, the PDF helper, and the writers.
QString Why_IsFolder();
QString Why_IsNamedPipe();
QString Why_IsDevice();
QString Why_IsSocket();
QString Why_LinkNotFollowed();
QString Why_SysAccess();
QString Why_SysNoSpace();
QString Why_SysQuota();
QString Why_SysFileTooBig();
QString Why_SysReadOnly();
QString Why_SysIo();
QString Why_SysNameTooLong();
QString Why_SysLinkLoop();
QString Why_SysNotFolder();
QString Why_SysTooManyFiles();
QString Why_SysNoMemory();
QString Why_SysBusy();
QString Why_SysOther();
QString Why_DecoderInvalidData();
QString Why_DecoderUnsupported();
QString Why_DecoderDevice();
QString Why_DecoderUnknown();
QString Why_PdfPassword();
QString Why_PdfUnreadable();
QString Why_PdfNotReadByQt();
QString Why_PdfNoPage();
QString Why_PdfPageNoArea();
QString Why_PdfPageNotDrawn();
QString Why_FileTookNoMoreBytes();
QString Why_FileNotOpen();
QString Why_NotWrittenWhole();
QString Why_NoPictureToWrite();
QString Why_TooLargeForPict();
QString Why_EncoderFailed();
QString Why_SavedPictureTooLarge();
QString Why_SettingsNotEncodable();
QString Why_SettingsShortWrite();
QString Why_SettingsNotRegular();
// The screenshot command's reasons.
QString Why_CaptureBadArguments();
QString Why_CaptureNoXServer();
QString Why_CaptureNoScreenImage();
QString Why_CaptureNotEncoded();
QString Why_CapturePickerNotStarted();
QString Why_CaptureInputHeld();
QString Why_CaptureKeyboardHeld();
QString Why_CapturePointerHeld();
QString Why_CaptureNoSense();

// One text key: its lookup key ("Localisation.Menu_Aide"), its function and its French default.
struct TextKey {
    const char *key;
    QString (*text)();
    QStringView frenchDefault;
};
// Every key, in the order of the declarations above.
std::span<const TextKey> allTexts();
// The messages' keys (Msg_...).
std::span<const TextKey> messageTexts();

// Context under which the translations are filed.
inline constexpr char TranslationContext[] = "Localisation";

// Loads into translator the table for locale's language from folder (the bundled tables
// by default). False when there is none: the French defaults then apply.
bool loadTable(QTranslator &translator, const QLocale &locale, const QString &folder = QStringLiteral(":/translations"));
// The language of the program's texts for the user's languages of locale: the first that has a
// table in folder, or French, the language of the built-in defaults.
QLocale languageInUse(const QLocale &locale, const QString &folder = QStringLiteral(":/translations"));
// Loads into translator Qt's own texts for language from folder (Qt's installed translations by
// default). False when Qt has none for it.
bool loadQtTable(QTranslator &translator, const QLocale &language, const QString &folder = {});
// Installs the table matching the system locale (English for English locales, none for French),
// and Qt's own translations for the same language. Call once, after the application object is
// made and before any text is asked for.
void installTranslator(QCoreApplication &application);

} // namespace Localisation
