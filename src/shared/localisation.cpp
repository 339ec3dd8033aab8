/*
 * Supplies every user-visible text of the program as a function. Each function looks its key up in
 * the installed translations and falls back to the built-in French default. Two macro lists pair
 * each name with its default, and each list is expanded twice: once into the text functions, once
 * into a static table of key, function and default that allTexts or messageTexts hands out.
 * installTranslator picks the first of the system's user languages that is French or has a bundled
 * table, installs that table, then installs Qt's own table for the same language. Nothing is
 * cached, so every call reads the translators installed at that moment.
 */
#include "shared/localisation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace Localisation {
namespace {

// Every text key with its French default, exactly as it has always been stored: some defaults
// break their lines with LF and others with CR, and callers rely on that.
#define VANTREL_LOCALISED_TEXTS(X) \
    X(Menu_Aide, u"Aide") \
    X(Menu_AideAide, u"Aide Vantrel") \
    X(Menu_AppleApropos, u"À propos de Vantrel") \
    X(Menu_AppleVMaJ, u"Vérifier les mises à jour…") \
    X(Menu_Capt, u"Capture") \
    X(Menu_CaptChoiFich, u"Choisir Fichier…") \
    X(Menu_CaptEnreg, u"Enregistrer…") \
    X(Menu_CaptEnregSs, u"Enregistrer sous…") \
    X(Menu_CaptFenetr, u"Fenêtre") \
    X(Menu_CaptSelect, u"Sélection") \
    X(Menu_CaptTtEcr, u"Écran") \
    X(Menu_CaptTtEcrDiff, u"Écran en différé") \
    X(Menu_CaptWinTransp, u"Voile") \
    X(Menu_Edit, u"Édition") \
    X(Menu_EditClear, u"Effacer") \
    X(Menu_EditCopy, u"Copier") \
    X(Menu_EditCut, u"Couper") \
    X(Menu_EditPaste, u"Coller") \
    X(Menu_EditSelectAll, u"Tout sélectionner") \
    X(Menu_FichChLoupe, u"Choisir une application…") \
    X(Menu_Fichier, u"Fichier") \
    X(Menu_Preferences, u"Préférences…") \
    X(Menu_WinCapt1erPlan, u"Ramener au 1er plan") \
    X(Menu_WinKey, u"Nom Code Touche") \
    X(Btn_Annuler, u"Annuler") \
    X(Btn_AppFront_HT, u"Ramène Vantrel au premier plan ou masque le voile\n" \
                       u"⇧ - clic pour inverser voile plein écran ou fenêtre") \
    X(Btn_CentrImg_HT, u"Centrer l’image\n" \
                       u"⌥ clic pour centrer CadreCrop") \
    X(Btn_ChoisirDoss, u"Choisir dossier…") \
    X(Btn_DejDon, u"J'ai déjà donné !") \
    X(Btn_DimDef_HT, u"Dimension x1") \
    X(Btn_DpiDef_HT, u"Dpi par défaut") \
    X(Btn_EchDef_HT, u"Échelle 100%") \
    X(Btn_EffCadrCrop_HT, u"Effacer CadreCrop") \
    X(Btn_FAQ, u"FAQ") \
    X(Btn_FaireDon, u"Faire un don…") \
    X(Btn_Fermer, u"Fermer") \
    X(Btn_Historic, u"Historique") \
    X(Btn_ImgFond_HT, u"Sélectionne une image de fond\r" \
                      u"⇧ - clic pour la supprimer") \
    X(Btn_LireAbout, u"Lire À propos") \
    X(Btn_NePasQuit, u"Ne pas quitter") \
    X(Btn_Ok, u"Ok") \
    X(Btn_Quit, u"Quitter") \
    X(Btn_Remplacer, u"Remplacer") \
    X(Btn_RotatImg_HT, u"Pivoter l’image") \
    X(Btn_SaveFich_HT, u"Presser ⇧ pour choisir un dossier de destination") \
    X(Btn_SelCoul_HT, u"Sélectionner couleur du rectangle\n" \
                      u"(⌥ clic pour afficher code couleur ou ⇧ clic pour remettre couleur par défaut)") \
    X(Btn_SiteWeb, u"Site Web") \
    X(Btn_SymAxeVH_HT, u"Retourner l’image") \
    X(Txt_AideNonDispo, u"L'aide n'est pas disponible pour ¿%.\r" \
                        u"Veuillez lire “¿%”.\r" \
                        u" \r" \
                        u"Cette version a été compilée pour ¿%.") \
    X(Txt_Attente, u"…") \
    X(Txt_ChoisirUnDoss, u"Choisir un dossier :") \
    X(Txt_CodeCoul, u"Code couleur : ") \
    X(Txt_DossImgPb, \
      u"Le dossier de destination choisi pour les captures n’est pas accessible, le dossier par défaut “Desktop” a été sélectionné.") \
    X(Txt_EnregImposs, u"L’image n’a pas pu être enregistrée ; le fichier déjà présent sous ce nom reste tel quel.") \
    X(Txt_DropQueFichImg, u"Vous ne pouvez glisser déposer qu'un seul fichier image ici.") \
    X(Txt_ImgNonSauv, u"L’image capturée n’a pas été sauvegardée.") \
    X(Txt_NomExisteRempl, u"Un fichier nommé “¿%” existe déjà, souhaitez-vous le remplacer ?") \
    X(Txt_NotesKey, u"Frapper une touche pour afficher son nom et son code.") \
    X(Txt_Rempl_Imposs, u"Remplacement impossible !") \
    X(Txt_SelectApplic, u"Sélectionner une application :") \
    X(Txt_SelectCoul, u"Sélectionner une couleur") \
    X(Txt_SelectDossSauv, u"Sélectionner le dossier de sauvegarde :") \
    X(Txt_SelectFichImg, u"Sélectionner un fichier image :") \
    X(Txt_Ver_MaJ_impo, \
      u"Impossible de vérifier les mises à jour pour le moment, veuillez vérifier votre connexion internet ou réessayer plus tard.") \
    X(Txt_Ver_Nouv, u"Une nouvelle mise à jour est disponible.") \
    X(Txt_Ver_a_jour, u"Cette version est à jour.") \
    X(ChBoxAffApEnreg, u"Afficher le fichier image après enregistrement") \
    X(ChBoxAffHlpTg, u"Afficher les bulles d'aide") \
    X(ChBoxCaptCurseur, u"Capturer le Curseur") \
    X(ChBoxCaptPasOmbre, u"Ne pas capturer l’Ombre de la Fenêtre") \
    X(ChBoxCaptSon, u"Jouer un son lors de la capture") \
    X(ChBoxLcLoupe, u"Ouvrir Loupe") \
    X(ChBoxLcLoupe_HT, u"Maintenir appuyée la touche ⌘ lors du clic pour choisir une autre application") \
    X(ChBoxQtLoupe, u"Quitter Loupe") \
    X(ChBoxQtLoupe_HT, u"Quand le voile est masqué") \
    X(Pref_ChBoxAutoUpdt, u"Vérifier automatiquement les mises à jour") \
    X(SliderTransp_HT, u"Transparence") \
    X(StTxtAngRect_HT, u"Angle, cliquer pour copier dans le presse-papiers") \
    X(StTxtDiagRect_HT, u"Diagonale, cliquer pour copier dans le presse-papiers") \
    X(StTxtNomsTouchs_HT, u"Nom sur Clavier US") \
    X(StTxtPathDossCapt, u"Dossier Capture") \
    X(StTxtTaillRect_HT, u"Dimension de la forme, cliquer pour copier dans le presse-papiers") \
    X(Infos_StTextCopRight, u"© 2026 les développeurs de Vantrel") \
    X(Infos_Texte, \
      u"Pour commencer, choisissez votre application “Loupe” avec la commande Choisir une application… du menu Fichier.\n" \
      u"Le petit bouton en haut à gauche de la palette affiche ou masque la fenêtre transparente appelée le voile ; ⇧ clic sur ce bouton fait passer le voile du plein écran à une fenêtre, et inversement.\n" \
      u"Tirer sur le voile dessine un rectangle ou un ovale : ⌥ clic centre le rectangle sur le point cliqué, ⇧ clic rend la largeur et la hauteur égales, ⌘ clic dessine un ovale au lieu d’un rectangle, et la barre d'espace maintenue pendant le tracé déplace la forme. Les flèches du clavier changent la taille de la forme, ou la déplacent quand la barre d'espace est maintenue.\n" \
      u" \n" \
      u"Les captures se prennent avec le menu Capture ; capturer le voile capture ce qui se trouve sous la fenêtre transparente.\n" \
      u"Une image d’écran standard est en simple résolution, celle d’un écran haute densité en double. L’image se déplace en la tirant ou avec les flèches du clavier, ⇧ donnant des pas plus grands.\n" \
      u"⌥ tirer dessine un cadre de recadrage (“CadreCrop”) ; en maintenant ⌥, on agit sur le cadre (en le tirant ou avec les flèches, ⇧ pour des pas plus grands) ; ⌥ clic sur un coin le redimensionne, ou bien on saisit ses dimensions.\n" \
      u"Un fichier image se choisit par le menu Capture ou se dépose sur la zone d’image.\n" \
      u"⌥ clic sur les boutons à double flèche réduit le pas.\n" \
      u"Pivoter une grande image peut prendre du temps ; l’opération s’annule avec la touche Échap, Tab ou Espace.\n" \
      u" \n" \
      u" \n" \
      u"Les options de capture et le dossier des captures se règlent dans les Préférences.\n" \
      u" \n" \
      u"Bonnes mesures et bonnes captures !\n" \
      u"Les développeurs de Vantrel\n" \
      u" \n" \
      u"Vos suggestions sont les bienvenues.\n" \
      u"Merci de nous signaler tout dysfonctionnement, en précisant la version de Vantrel et celle de votre système. \n" \
      u" \n" \
      u"Vantrel crée un fichier nommé “Vantrel Prefs.txt” dans le dossier des préférences de l’utilisateur.\n" \
      u"Les auteurs ne sauraient être tenus pour responsables de l'utilisation de ce logiciel ni de toute perte de données qui pourrait en découler.\n" \
      u" \n" \
      u" \n" \
      u"Merci à toutes celles et ceux qui ont testé et traduit Vantrel.\n" \
      u"Localisation anglaise : l’équipe Vantrel.") \
    X(Infos_Text_Don, \
      u"Un don aiderait l'auteur à poursuivre le développement de Vantrel, qui a un coût : en plus du temps passé, l'auteur paie des licences.\r" \
      u" \r" \
      u"Cliquer sur le bouton de paiement ci-dessous, même sans faire de don, empêche cette fenêtre de réapparaître.\r" \
      u" \r" \
      u"Merci.")

// Messages that this program adds to the texts above, looked up in the same way under keys of
// their own ("Message.<Key>").
#define VANTREL_MESSAGE_TEXTS(X) \
    X(Msg_OpenWebFailed, u"Aucun navigateur web n’a pu ouvrir cette page. Vous pouvez copier son adresse :") \
    X(Msg_OpenMailFailed, \
      u"Aucun logiciel de messagerie n’a pu ouvrir un nouveau message. Vous pouvez copier l’adresse :") \
    X(Msg_RevealFailed, \
      u"Le gestionnaire de fichiers n’a pu afficher ni le fichier ni son dossier. Vous pouvez copier son chemin :") \
    X(Msg_AddressNotWebPage, \
      u"Cette adresse n’est pas celle d’une page web et ne peut pas être ouverte. Vous pouvez la copier :") \
    X(Msg_CaptureFailed, u"La capture n’a pas pu être enregistrée : ¿%") \
    X(Msg_CaptureNoFile, u"l’outil de capture a annoncé une réussite sans écrire de fichier") \
    X(Msg_CaptureToolStopped, u"l’outil de capture s’est arrêté sans dire pourquoi") \
    X(Msg_DossImgHome, \
      u"Le dossier de destination choisi pour les captures n’est pas accessible, le dossier personnel “¿%” a été sélectionné.") \
    X(Msg_SaveFailed, u"L’image n’a pas pu être enregistrée.") \
    X(Msg_PrefsFallback, \
      u"Le dossier des réglages “¿%” ne peut pas être créé ou écrit. Vantrel garde ses réglages dans “¿%”.") \
    X(Msg_PrefsKept, u"Les réglages enregistrés auparavant sont conservés.") \
    X(Msg_PrefsNotSaved, u"Les réglages de cette session n’ont pas été enregistrés.") \
    X(Msg_PrefsNotRegular, \
      u"“¿%” n’est pas un fichier ordinaire : Vantrel démarre avec ses réglages par défaut et n’enregistrera pas ses réglages à sa place.") \
    X(Msg_CaptureKept, u"La capture est conservée dans le fichier “¿%”.") \
    X(Msg_PictureNotOpened, u"“¿%” ne peut pas être ouvert : ¿%.") \
    X(Msg_PictureUnreadable, u"le fichier ne peut pas être lu") \
    X(Msg_PictureUnknownFormat, u"son format n’est pas de ceux que Vantrel lit") \
    X(Msg_PictureDamaged, u"le fichier est endommagé") \
    X(Msg_PictureTooLarge, \
      u"l’image est trop grande (¿% x ¿% pixels à ¿% octets par pixel demandent ¿% Mio, plus que les ¿% Mio permis)") \
    X(Why_NoSuchFile, u"ce fichier n’existe pas") \
    X(Why_FileEmpty, u"le fichier est vide") \
    X(Why_DataStopsShort, u"ses données s’arrêtent avant la fin de l’image") \
    X(Why_FileStopsShort, u"le fichier s’arrête avant la fin de son image") \
    X(Why_FileLargerThanPictures, u"le fichier (¿% Mio) est plus grand qu’aucune image que Vantrel lit (¿% Mio au plus)") \
    X(Why_HeaderStopsShort, u"son en-tête est incomplet") \
    X(Why_BmpNoChannels, u"un BMP sans canaux de couleur") \
    X(Why_NoArea, u"une image sans surface") \
    X(Why_BitmapNoArea, u"un bitmap sans surface") \
    X(Why_FrameNoArea, u"un cadre d’image sans surface") \
    X(Why_PackedRowShort, u"une ligne compressée plus courte que son image") \
    X(Why_ScanLineShort, u"une ligne de balayage plus courte que son image") \
    X(Why_ColourTable, u"une table de couleurs de ¿% entrées") \
    X(Why_Region, u"une région de ¿% octets") \
    X(Why_RowBytes, u"des lignes de ¿% octets pour ¿% pixels") \
    X(Why_PictVectorOnly, u"il ne contient que du dessin vectoriel (traits, formes, texte), aucun pixel") \
    X(Why_PictIndexedBits, u"ses pixels indexés ont ¿% bits") \
    X(Why_PictDirectBits, u"ses pixels directs ont ¿% bits") \
    X(Why_Pict16Packing, u"des pixels de 16 bits compressés par la méthode ¿%") \
    X(Why_Pict32Packing, u"des pixels de 32 bits compressés par la méthode ¿%") \
    X(Why_PictOpcode, u"il emploie le code d’opération PICT ¿%, qui n’est pas lu") \
    X(Why_PictNoVersion, u"aucun code de version PICT") \
    X(Why_PsdNoSignature, u"aucune signature Photoshop") \
    X(Why_PsdLargeDocument, u"c’est un fichier de grand document (PSB)") \
    X(Why_PsdVersion, u"version Photoshop ¿%") \
    X(Why_PsdColourMode, u"son mode colorimétrique (¿%) n’est ni RVB ni niveaux de gris") \
    X(Why_PsdChannelBits, u"il a ¿% bits par canal") \
    X(Why_PsdChannels, u"¿% canaux pour son mode colorimétrique") \
    X(Why_PsdCompression, u"son image fusionnée est compressée par la méthode ¿%") \
    X(Why_TgaHeaderType, u"un en-tête TGA de type ¿%") \
    X(Why_TgaPixelBits, u"il a ¿% bits par pixel") \
    X(Why_TgaColourMap, u"une palette de ¿% bits") \
    X(Why_PdfNoHelper, u"les fichiers PDF sont lus par ¿%, qui n’est pas installé") \
    X(Why_PdfOnlyHelper, u"les fichiers PDF ne sont rendus que par l’assistant PDF, à partir d’un fichier") \
    X(Why_PdfNotStarted, u"¿% ne peut pas être lancé") \
    X(Why_PdfDeadline, u"le lecteur PDF n’en est pas venu à bout en ¿% s") \
    X(Why_PdfFailed, u"le lecteur PDF a échoué sur ce fichier") \
    X(Why_PdfNoSense, u"le lecteur PDF n’a donné aucune réponse cohérente") \
    X(Why_PsdChannelSize, u"¿% canaux de ¿% x ¿% pixels") \
    X(Why_IsFolder, u"c’est un dossier") \
    X(Why_IsNamedPipe, u"c’est un tube nommé, pas un fichier ordinaire") \
    X(Why_IsDevice, u"c’est un périphérique, pas un fichier ordinaire") \
    X(Why_IsSocket, u"c’est une socket, pas un fichier ordinaire") \
    X(Why_LinkNotFollowed, u"c’est le lien d’un autre utilisateur dans un dossier partagé, qui n’est pas suivi") \
    X(Why_SysAccess, u"l’accès est refusé") \
    X(Why_SysNoSpace, u"le disque est plein") \
    X(Why_SysQuota, u"le quota du disque est atteint") \
    X(Why_SysFileTooBig, u"le fichier dépasse la taille permise") \
    X(Why_SysReadOnly, u"le disque est en lecture seule") \
    X(Why_SysIo, u"le disque a signalé une erreur d’entrée-sortie") \
    X(Why_SysNameTooLong, u"le nom est trop long") \
    X(Why_SysLinkLoop, u"les liens symboliques forment une boucle") \
    X(Why_SysNotFolder, u"un élément du chemin n’est pas un dossier") \
    X(Why_SysTooManyFiles, u"trop de fichiers sont ouverts") \
    X(Why_SysNoMemory, u"la mémoire manque") \
    X(Why_SysBusy, u"le fichier est occupé") \
    X(Why_SysOther, u"erreur système ¿% (n° ¿%)") \
    X(Why_DecoderInvalidData, u"ses données ne peuvent pas être décodées") \
    X(Why_DecoderUnsupported, u"le décodeur ne lit pas cette variante du format") \
    X(Why_DecoderDevice, u"ses octets n’ont pas pu être lus") \
    X(Why_DecoderUnknown, u"le décodeur n’a pas dit pourquoi") \
    X(Why_PdfPassword, u"il est protégé par un mot de passe") \
    X(Why_PdfUnreadable, u"il ne peut pas être lu") \
    X(Why_PdfNotReadByQt, u"Qt PDF ne peut pas le lire") \
    X(Why_PdfNoPage, u"il n’a aucune page") \
    X(Why_PdfPageNoArea, u"sa première page n’a pas de surface") \
    X(Why_PdfPageNotDrawn, u"sa première page ne peut pas être dessinée") \
    X(Why_FileTookNoMoreBytes, u"le fichier n’a plus accepté d’octets") \
    X(Why_FileNotOpen, u"le fichier n’est pas ouvert") \
    X(Why_NotWrittenWhole, u"le fichier n’a pas pu être écrit en entier") \
    X(Why_NoPictureToWrite, u"aucune image à écrire") \
    X(Why_TooLargeForPict, u"l’image est trop grande pour un fichier PICT") \
    X(Why_EncoderFailed, u"l’encodeur a refusé l’image") \
    X(Why_SavedPictureTooLarge, \
      u"L’image à ce coefficient de dimension, ¿% x ¿% pixels, est trop grande pour être faite en mémoire.") \
    X(Why_SettingsNotEncodable, u"les réglages contiennent du texte que l’encodage du fichier ne peut pas écrire") \
    X(Why_SettingsShortWrite, u"seuls ¿% des ¿% octets ont été écrits") \
    X(Why_SettingsNotRegular, u"“¿%” n’est pas un fichier ordinaire") \
    X(Why_CaptureBadArguments, u"l’outil de capture a refusé ses arguments") \
    X(Why_CaptureNoXServer, u"l’outil de capture n’a pas pu joindre le serveur X") \
    X(Why_CaptureNoScreenImage, u"le serveur X n’a donné aucune image de l’écran") \
    X(Why_CaptureNotEncoded, u"l’image de la capture n’a pas pu être encodée") \
    X(Why_CapturePickerNotStarted, u"l’outil de sélection “¿%” n’a pas pu être lancé") \
    X(Why_CaptureInputHeld, u"un autre programme a retenu le clavier et le pointeur pendant ¿% s") \
    X(Why_CaptureKeyboardHeld, u"un autre programme a retenu le clavier pendant ¿% s") \
    X(Why_CapturePointerHeld, u"un autre programme a retenu le pointeur pendant ¿% s") \
    X(Why_CaptureNoSense, u"l’outil de capture n’a donné aucune raison cohérente")

// Every text function ends here. key is the full lookup key, such as "Localisation.Menu_Aide", and
// frenchDefault views the UTF-16 literal written in the list, which lives for the whole run.
QString lookup(const char *key, QStringView frenchDefault)
{
    // All keys, the messages' too, are looked up under the single context TranslationContext. The
    // prefix inside each key is what keeps the "Localisation." and "Message." keys apart.
    const QString translated = QCoreApplication::translate(TranslationContext, key);
    // translate() hands the key itself back when no installed table holds the text.
    if (translated == QLatin1StringView(key))
        return frenchDefault.toString();
    // With no translator installed, for example when French was chosen, every function returns its
    // French default as a new QString. A translation that is found comes back exactly as the table
    // holds it, line breaks included.
    return translated;
}

} // namespace

// The stringizing operator turns an entry's name into a literal that joins the prefix, so
// X(Menu_Aide, u"Aide") becomes Menu_Aide() returning lookup("Localisation.Menu_Aide", u"Aide").
// The functions sit in Localisation, outside the unnamed namespace, so they are the ones the
// header declares.
#define VANTREL_DEFINE_TEXT(name, text) \
    QString name() { return lookup("Localisation." #name, text); }
// One function is made for each entry of the first list here, and the message list just below gets
// the same treatment under the "Message." prefix. Each key, its default and its table entry come
// from one place. A new entry still needs a declaration in the header before other files can call
// it.
VANTREL_LOCALISED_TEXTS(VANTREL_DEFINE_TEXT)
#undef VANTREL_DEFINE_TEXT

#define VANTREL_DEFINE_MESSAGE(name, text) \
    QString name() { return lookup("Message." #name, text); }
VANTREL_MESSAGE_TEXTS(VANTREL_DEFINE_MESSAGE)
#undef VANTREL_DEFINE_MESSAGE

std::span<const TextKey> messageTexts()
{
// Each entry becomes one braced TextKey, and a comma after the last entry is allowed in the
// initializer list. &name is the address of the function defined above for that entry, so calling
// text on a table entry gives the same result as calling the function by name.
#define VANTREL_MESSAGE_ENTRY(name, text) TextKey{"Message." #name, &name, text},
    // std::to_array takes its size from the number of entries, so the table never has to be
    // counted by hand. As a function-local static it is built once, on the first call, and later
    // calls reuse it.
    static const auto table = std::to_array<TextKey>({VANTREL_MESSAGE_TEXTS(VANTREL_MESSAGE_ENTRY)});
#undef VANTREL_MESSAGE_ENTRY
    // The span views the static array, so it stays valid for the rest of the run. Its entries
    // follow the order of the message list.
    return table;
}

std::span<const TextKey> allTexts()
{
// This table holds only the "Localisation." keys of the first list. The "Message." keys live in
// messageTexts, so a caller that needs every key has to read both spans.
#define VANTREL_TEXT_ENTRY(name, text) TextKey{"Localisation." #name, &name, text},
    // Built once on the first call, like the message table, and sized by the number of entries in
    // the list.
    static const auto table = std::to_array<TextKey>({VANTREL_LOCALISED_TEXTS(VANTREL_TEXT_ENTRY)});
#undef VANTREL_TEXT_ENTRY
    // Entries follow the order of the first list. The span stays valid for the whole run because
    // it views a static array.
    return table;
}

namespace {

// The user's languages in order of preference: the first one that has a table wins, and
// French, the language of the built-in defaults, needs none. The language chosen, French when
// none has a table.
QLocale chooseTable(QTranslator &translator, const QLocale &locale, const QString &folder)
{
    // uiLanguages lists the user's languages in order of preference, for example de-DE, fr-FR,
    // en-US. With only an English table bundled, German fails to load and French then returns
    // French, so English is never tried. A French entry stops the search wherever it stands in the
    // list.
    for (const QString &name : locale.uiLanguages()) {
        // Each listed name becomes a locale of its own, so its language can be tested and its
        // table searched.
        const QLocale language(name);
        // French is chosen without loading anything. Whichever French variant was listed, the
        // returned locale is French as spoken in France, which is what installTranslator then
        // hands to loadQtTable.
        if (language.language() == QLocale::French)
            return QLocale(QLocale::French, QLocale::France);
        // load looks in folder for a file named from "vantrel", the "_" prefix and the language's
        // names, and succeeds on the first one it reads. The returned locale is the entry as the
        // user listed it, such as de-DE.
        if (translator.load(language, QStringLiteral("vantrel"), QStringLiteral("_"), folder))
            return language;
    }
    // Reached when no listed language had a table, or when the list was empty. The result is the
    // language of the built-in defaults.
    return QLocale(QLocale::French, QLocale::France);
}

} // namespace

bool loadTable(QTranslator &translator, const QLocale &locale, const QString &folder)
{
    // Every non-French result comes from a successful load, so true means translator now holds a
    // table. False means the defaults apply, either because French came first or because nothing
    // matched.
    return chooseTable(translator, locale, folder).language() != QLocale::French;
}

QLocale languageInUse(const QLocale &locale, const QString &folder)
{
    // A throwaway translator: the search really loads a table into it, and the table is freed when
    // probe goes out of scope.
    QTranslator probe;
    // Same search, same files and same order as loadTable, so for the system locale and the
    // resource folder this is the language that installTranslator picks.
    return chooseTable(probe, locale, folder);
}

bool loadQtTable(QTranslator &translator, const QLocale &language, const QString &folder)
{
    // Qt's own texts (standard buttons, file and colour dialogs, the names of keys) in the
    // language of the program's texts; English, Qt's own language, needs none.
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Looks for Qt's "qtbase" table for language, named the same way as the program's tables. When
    // the program falls back to French, language is French as spoken in France, so Qt's French
    // table is looked for as well.
    return translator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"), from);
}

void installTranslator(QCoreApplication &application)
{
    // Parented to application, so an installed translator is freed along with it.
    auto *translator = new QTranslator(&application);
    // Searches the system locale's languages among the tables bundled in the resource folder. The
    // language returned is kept so that Qt's table matches the program's texts.
    const QLocale language = chooseTable(*translator, QLocale::system(), QStringLiteral(":/translations"));
    // An empty translator means French was chosen or no table matched. It is deleted at once
    // instead of being installed, leaving lookups to the French defaults.
    if (!translator->isEmpty())
        QCoreApplication::installTranslator(translator);
    else
        delete translator;

    // The second translator is also a child of application, and is freed with it once installed.
    auto *qtTranslator = new QTranslator(&application);
    // Called with the default folder, so Qt's table comes from Qt's installed translations and not
    // from the resource folder. A language Qt has no table for leaves Qt's own texts untranslated,
    // and the unused translator is deleted.
    if (loadQtTable(*qtTranslator, language))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;
}

} // namespace Localisation
