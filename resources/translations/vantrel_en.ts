<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Localisation</name>
    <message>
        <source>Localisation.Menu_Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Localisation.Menu_AideAide</source>
        <translation>Vantrel Help</translation>
    </message>
    <message>
        <source>Localisation.Menu_AppleApropos</source>
        <translation>About Vantrel</translation>
    </message>
    <message>
        <source>Localisation.Menu_AppleVMaJ</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>Localisation.Menu_Capt</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptChoiFich</source>
        <translation>Choose File…</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptEnreg</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptEnregSs</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptFenetr</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptSelect</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptTtEcr</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptTtEcrDiff</source>
        <translation>Timed Screen</translation>
    </message>
    <message>
        <source>Localisation.Menu_CaptWinTransp</source>
        <translation>Veil</translation>
    </message>
    <message>
        <source>Localisation.Menu_Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Localisation.Menu_EditClear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Localisation.Menu_EditCopy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Localisation.Menu_EditCut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Localisation.Menu_EditPaste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Localisation.Menu_EditSelectAll</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Localisation.Menu_FichChLoupe</source>
        <translation>Choose an Application…</translation>
    </message>
    <message>
        <source>Localisation.Menu_Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Localisation.Menu_Preferences</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>Localisation.Menu_WinCapt1erPlan</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>Localisation.Menu_WinKey</source>
        <translation>Key Name and Code</translation>
    </message>
    <message>
        <source>Localisation.Btn_Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localisation.Btn_AppFront_HT</source>
        <translation>Brings Vantrel to the front or hides the veil
⇧ - click to switch the veil between full screen and window</translation>
    </message>
    <message>
        <source>Localisation.Btn_CentrImg_HT</source>
        <translation>Centre the image
⌥ click to centre CadreCrop</translation>
    </message>
    <message>
        <source>Localisation.Btn_ChoisirDoss</source>
        <translation>Choose Folder…</translation>
    </message>
    <message>
        <source>Localisation.Btn_DejDon</source>
        <translation>I&apos;ve already given!</translation>
    </message>
    <message>
        <source>Localisation.Btn_DimDef_HT</source>
        <translation>Size x1</translation>
    </message>
    <message>
        <source>Localisation.Btn_DpiDef_HT</source>
        <translation>Default dpi</translation>
    </message>
    <message>
        <source>Localisation.Btn_EchDef_HT</source>
        <translation>Scale 100%</translation>
    </message>
    <message>
        <source>Localisation.Btn_EffCadrCrop_HT</source>
        <translation>Erase CadreCrop</translation>
    </message>
    <message>
        <source>Localisation.Btn_FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Localisation.Btn_FaireDon</source>
        <translation>Make a Donation…</translation>
    </message>
    <message>
        <source>Localisation.Btn_Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Localisation.Btn_Historic</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Localisation.Btn_ImgFond_HT</source>
        <translation>Selects a backdrop picture&#13;⇧ - click to remove it</translation>
    </message>
    <message>
        <source>Localisation.Btn_LireAbout</source>
        <translation>Read About</translation>
    </message>
    <message>
        <source>Localisation.Btn_NePasQuit</source>
        <translation>Don&apos;t Quit</translation>
    </message>
    <message>
        <source>Localisation.Btn_Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Localisation.Btn_Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Localisation.Btn_Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Localisation.Btn_RotatImg_HT</source>
        <translation>Rotate the image</translation>
    </message>
    <message>
        <source>Localisation.Btn_SaveFich_HT</source>
        <translation>Hold ⇧ to choose a destination folder</translation>
    </message>
    <message>
        <source>Localisation.Btn_SelCoul_HT</source>
        <translation>Select the rectangle colour
(⌥ click to show the colour code or ⇧ click to restore the default colour)</translation>
    </message>
    <message>
        <source>Localisation.Btn_SiteWeb</source>
        <translation>Web Site</translation>
    </message>
    <message>
        <source>Localisation.Btn_SymAxeVH_HT</source>
        <translation>Flip the image</translation>
    </message>
    <message>
        <source>Localisation.Txt_AideNonDispo</source>
        <translation>Help is not available for ¿%.&#13;Please read “¿%”.&#13; &#13;This version was built for ¿%.</translation>
    </message>
    <message>
        <source>Localisation.Txt_Attente</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Localisation.Txt_ChoisirUnDoss</source>
        <translation>Choose a folder:</translation>
    </message>
    <message>
        <source>Localisation.Txt_CodeCoul</source>
        <translation>Colour code: </translation>
    </message>
    <message>
        <source>Localisation.Txt_DossImgPb</source>
        <translation>The destination folder chosen for captures cannot be reached; the default folder “Desktop” has been selected.</translation>
    </message>
    <message>
        <source>Localisation.Txt_DropQueFichImg</source>
        <translation>You can drop only one image file here.</translation>
    </message>
    <message>
        <source>Localisation.Txt_EnregImposs</source>
        <translation>The picture could not be saved; the file already there under that name is left as it was.</translation>
    </message>
    <message>
        <source>Localisation.Txt_ImgNonSauv</source>
        <translation>The captured image has not been saved.</translation>
    </message>
    <message>
        <source>Localisation.Txt_NomExisteRempl</source>
        <translation>A file named “¿%” already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Localisation.Txt_NotesKey</source>
        <translation>Strike a key to show its name and its code.</translation>
    </message>
    <message>
        <source>Localisation.Txt_Rempl_Imposs</source>
        <translation>Cannot replace!</translation>
    </message>
    <message>
        <source>Localisation.Txt_SelectApplic</source>
        <translation>Select an application:</translation>
    </message>
    <message>
        <source>Localisation.Txt_SelectCoul</source>
        <translation>Select a colour</translation>
    </message>
    <message>
        <source>Localisation.Txt_SelectDossSauv</source>
        <translation>Select the folder to save in:</translation>
    </message>
    <message>
        <source>Localisation.Txt_SelectFichImg</source>
        <translation>Select an image file:</translation>
    </message>
    <message>
        <source>Localisation.Txt_Ver_MaJ_impo</source>
        <translation>Updates cannot be checked at the moment; please check your internet connection or try again later.</translation>
    </message>
    <message>
        <source>Localisation.Txt_Ver_Nouv</source>
        <translation>A new update is available.</translation>
    </message>
    <message>
        <source>Localisation.Txt_Ver_a_jour</source>
        <translation>This version is up to date.</translation>
    </message>
    <message>
        <source>Localisation.ChBoxAffApEnreg</source>
        <translation>Show the image file after saving</translation>
    </message>
    <message>
        <source>Localisation.ChBoxAffHlpTg</source>
        <translation>Show help tags</translation>
    </message>
    <message>
        <source>Localisation.ChBoxCaptCurseur</source>
        <translation>Capture the Cursor</translation>
    </message>
    <message>
        <source>Localisation.ChBoxCaptPasOmbre</source>
        <translation>Don&apos;t Capture the Window&apos;s Shadow</translation>
    </message>
    <message>
        <source>Localisation.ChBoxCaptSon</source>
        <translation>Play a sound when capturing</translation>
    </message>
    <message>
        <source>Localisation.ChBoxLcLoupe</source>
        <translation>Open Magnifier</translation>
    </message>
    <message>
        <source>Localisation.ChBoxLcLoupe_HT</source>
        <translation>Hold down the ⌘ key while clicking to choose another application</translation>
    </message>
    <message>
        <source>Localisation.ChBoxQtLoupe</source>
        <translation>Quit Magnifier</translation>
    </message>
    <message>
        <source>Localisation.ChBoxQtLoupe_HT</source>
        <translation>When the veil is hidden</translation>
    </message>
    <message>
        <source>Localisation.Pref_ChBoxAutoUpdt</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>Localisation.SliderTransp_HT</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Localisation.StTxtAngRect_HT</source>
        <translation>Angle, click to copy to the clipboard</translation>
    </message>
    <message>
        <source>Localisation.StTxtDiagRect_HT</source>
        <translation>Diagonal, click to copy to the clipboard</translation>
    </message>
    <message>
        <source>Localisation.StTxtNomsTouchs_HT</source>
        <translation>Name on a US keyboard</translation>
    </message>
    <message>
        <source>Localisation.StTxtPathDossCapt</source>
        <translation>Capture Folder</translation>
    </message>
    <message>
        <source>Localisation.StTxtTaillRect_HT</source>
        <translation>Size of the shape, click to copy to the clipboard</translation>
    </message>
    <message>
        <source>Localisation.Infos_StTextCopRight</source>
        <translation>© 2026 the Vantrel developers</translation>
    </message>
    <message>
        <source>Localisation.Infos_Texte</source>
        <translation>To begin, choose your magnifier application (“Loupe”) with the Choose an application… command of the File menu.
The small button at the top left of the palette shows or hides the transparent window called the veil; ⇧ click on it switches the veil between full screen and a window.
Dragging on the veil draws a rectangle or an oval: ⌥ click centres the rectangle on the clicked point, ⇧ click makes width and height equal, ⌘ click draws an oval instead of a rectangle, and holding the space bar while dragging moves the shape. The arrow keys change the shape&apos;s size, or move it while the space bar is held.
 
Captures are taken with the Capture menu; capturing the veil captures what lies under the transparent window.
A standard screen image is at single resolution, a high-density screen&apos;s at double. The image is moved by dragging it or with the arrow keys, ⇧ giving larger steps.
⌥ drag draws a crop frame (“CadreCrop”); while ⌥ is held you work on the frame (dragging it or with the arrow keys, ⇧ for larger steps); ⌥ click on a corner resizes it, or type its dimensions in.
An image file is chosen from the Capture menu or dropped on the image area.
⌥ click on the double-arrow buttons makes the step smaller.
Rotating a large image can take a while; press Esc, Tab or Space to cancel it.
 
 
The capture options and the capture folder are set in the Preferences.
 
Happy measuring and capturing!
The Vantrel developers
 
Your suggestions are welcome.
Please report any malfunction, with the version of Vantrel and of your system. 
 
Vantrel makes a file named “Vantrel Prefs.txt” in the user&apos;s preferences folder.
The authors cannot be held liable for any use of this software or for any loss of data that may follow from it.
 
 
Thanks to everyone who tested and translated Vantrel.
English localisation: the Vantrel team.</translation>
    </message>
    <message>
        <source>Localisation.Infos_Text_Don</source>
        <translation>A donation would help the author go on developing Vantrel, which has a cost: besides the time spent, the author pays for licences.&#13; &#13;Clicking the payment button below, even without giving, stops this window from appearing.&#13; &#13;Thank you.</translation>
    </message>
    <message>
        <source>Message.Msg_OpenWebFailed</source>
        <translation>No web browser could open this page. You can copy its address:</translation>
    </message>
    <message>
        <source>Message.Msg_OpenMailFailed</source>
        <translation>No mail program could open a new message. You can copy the address:</translation>
    </message>
    <message>
        <source>Message.Msg_RevealFailed</source>
        <translation>The file manager could show neither the file nor its folder. You can copy its path:</translation>
    </message>
    <message>
        <source>Message.Msg_AddressNotWebPage</source>
        <translation>This address is not that of a web page and cannot be opened. You can copy it:</translation>
    </message>
    <message>
        <source>Message.Msg_CaptureFailed</source>
        <translation>The capture could not be saved: ¿%</translation>
    </message>
    <message>
        <source>Message.Msg_CaptureNoFile</source>
        <translation>the capture tool reported success but wrote no file</translation>
    </message>
    <message>
        <source>Message.Msg_CaptureToolStopped</source>
        <translation>the capture tool stopped without saying why</translation>
    </message>
    <message>
        <source>Message.Msg_DossImgHome</source>
        <translation>The destination folder chosen for captures cannot be reached; the home folder “¿%” has been selected.</translation>
    </message>
    <message>
        <source>Message.Msg_SaveFailed</source>
        <translation>The picture could not be saved.</translation>
    </message>
    <message>
        <source>Message.Msg_PrefsFallback</source>
        <translation>The settings folder “¿%” cannot be made or written. Vantrel keeps its settings in “¿%”.</translation>
    </message>
    <message>
        <source>Message.Msg_PrefsKept</source>
        <translation>The settings saved before are kept.</translation>
    </message>
    <message>
        <source>Message.Msg_PrefsNotSaved</source>
        <translation>The settings of this session were not saved.</translation>
    </message>
    <message>
        <source>Message.Msg_PrefsNotRegular</source>
        <translation>“¿%” is not an ordinary file: Vantrel starts with its default settings and will not save its settings in its place.</translation>
    </message>
    <message>
        <source>Message.Msg_CaptureKept</source>
        <translation>The capture is kept in the file “¿%”.</translation>
    </message>
    <message>
        <source>Message.Msg_PictureNotOpened</source>
        <translation>“¿%” cannot be opened: ¿%.</translation>
    </message>
    <message>
        <source>Message.Msg_PictureUnreadable</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>Message.Msg_PictureUnknownFormat</source>
        <translation>its format is not one that Vantrel reads</translation>
    </message>
    <message>
        <source>Message.Msg_PictureDamaged</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>Message.Msg_PictureTooLarge</source>
        <translation>the picture is too large (¿% x ¿% pixels at ¿% bytes a pixel need ¿% MiB, more than the ¿% MiB allowed)</translation>
    </message>
    <message>
        <source>Message.Why_NoSuchFile</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>Message.Why_FileEmpty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>Message.Why_DataStopsShort</source>
        <translation>its data stops before the end of the picture</translation>
    </message>
    <message>
        <source>Message.Why_FileStopsShort</source>
        <translation>the file stops before the end of its picture</translation>
    </message>
    <message>
        <source>Message.Why_FileLargerThanPictures</source>
        <translation>the file (¿% MiB) is larger than any picture Vantrel reads (¿% MiB at most)</translation>
    </message>
    <message>
        <source>Message.Why_HeaderStopsShort</source>
        <translation>its header stops short</translation>
    </message>
    <message>
        <source>Message.Why_BmpNoChannels</source>
        <translation>a BMP without colour channels</translation>
    </message>
    <message>
        <source>Message.Why_NoArea</source>
        <translation>a picture with no area</translation>
    </message>
    <message>
        <source>Message.Why_BitmapNoArea</source>
        <translation>a bitmap with no area</translation>
    </message>
    <message>
        <source>Message.Why_FrameNoArea</source>
        <translation>a picture frame with no area</translation>
    </message>
    <message>
        <source>Message.Why_PackedRowShort</source>
        <translation>a packed row shorter than its picture</translation>
    </message>
    <message>
        <source>Message.Why_ScanLineShort</source>
        <translation>a scan line shorter than its picture</translation>
    </message>
    <message>
        <source>Message.Why_ColourTable</source>
        <translation>a colour table of ¿% entries</translation>
    </message>
    <message>
        <source>Message.Why_Region</source>
        <translation>a region of ¿% bytes</translation>
    </message>
    <message>
        <source>Message.Why_RowBytes</source>
        <translation>rows of ¿% bytes for ¿% pixels</translation>
    </message>
    <message>
        <source>Message.Why_PictVectorOnly</source>
        <translation>it holds only vector drawing (lines, shapes, text), no pixels</translation>
    </message>
    <message>
        <source>Message.Why_PictIndexedBits</source>
        <translation>its indexed pixels have ¿% bits</translation>
    </message>
    <message>
        <source>Message.Why_PictDirectBits</source>
        <translation>its direct pixels have ¿% bits</translation>
    </message>
    <message>
        <source>Message.Why_Pict16Packing</source>
        <translation>16-bit pixels packed by method ¿%</translation>
    </message>
    <message>
        <source>Message.Why_Pict32Packing</source>
        <translation>32-bit pixels packed by method ¿%</translation>
    </message>
    <message>
        <source>Message.Why_PictOpcode</source>
        <translation>it uses the PICT opcode ¿%, which is not read</translation>
    </message>
    <message>
        <source>Message.Why_PictNoVersion</source>
        <translation>no PICT version opcode</translation>
    </message>
    <message>
        <source>Message.Why_PsdNoSignature</source>
        <translation>no Photoshop signature</translation>
    </message>
    <message>
        <source>Message.Why_PsdLargeDocument</source>
        <translation>it is a large-document (PSB) file</translation>
    </message>
    <message>
        <source>Message.Why_PsdVersion</source>
        <translation>Photoshop version ¿%</translation>
    </message>
    <message>
        <source>Message.Why_PsdColourMode</source>
        <translation>its colour mode (¿%) is neither RGB nor greyscale</translation>
    </message>
    <message>
        <source>Message.Why_PsdChannelBits</source>
        <translation>it has ¿% bits a channel</translation>
    </message>
    <message>
        <source>Message.Why_PsdChannels</source>
        <translation>¿% channels for its colour mode</translation>
    </message>
    <message>
        <source>Message.Why_PsdCompression</source>
        <translation>its merged picture is compressed by method ¿%</translation>
    </message>
    <message>
        <source>Message.Why_TgaHeaderType</source>
        <translation>a TGA header of type ¿%</translation>
    </message>
    <message>
        <source>Message.Why_TgaPixelBits</source>
        <translation>it has ¿% bits a pixel</translation>
    </message>
    <message>
        <source>Message.Why_TgaColourMap</source>
        <translation>a colour map of ¿% bits</translation>
    </message>
    <message>
        <source>Message.Why_PdfNoHelper</source>
        <translation>PDF files are read by ¿%, which is not installed</translation>
    </message>
    <message>
        <source>Message.Why_PdfOnlyHelper</source>
        <translation>PDF files are rendered only by the PDF helper, from a file</translation>
    </message>
    <message>
        <source>Message.Why_PdfNotStarted</source>
        <translation>¿% cannot be started</translation>
    </message>
    <message>
        <source>Message.Why_PdfDeadline</source>
        <translation>the PDF reader did not finish with it in ¿% s</translation>
    </message>
    <message>
        <source>Message.Why_PdfFailed</source>
        <translation>the PDF reader failed on it</translation>
    </message>
    <message>
        <source>Message.Why_PdfNoSense</source>
        <translation>the PDF reader gave no answer that makes sense</translation>
    </message>
    <message>
        <source>Message.Why_PsdChannelSize</source>
        <translation>¿% channels of ¿% x ¿% pixels</translation>
    </message>
    <message>
        <source>Message.Why_IsFolder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>Message.Why_IsNamedPipe</source>
        <translation>it is a named pipe, not a regular file</translation>
    </message>
    <message>
        <source>Message.Why_IsDevice</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>Message.Why_IsSocket</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>Message.Why_LinkNotFollowed</source>
        <translation>it is another user's link in a shared folder, which is not followed</translation>
    </message>
    <message>
        <source>Message.Why_SysAccess</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>Message.Why_SysNoSpace</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>Message.Why_SysQuota</source>
        <translation>the disk quota is reached</translation>
    </message>
    <message>
        <source>Message.Why_SysFileTooBig</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>Message.Why_SysReadOnly</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>Message.Why_SysIo</source>
        <translation>the disk reported an input/output error</translation>
    </message>
    <message>
        <source>Message.Why_SysNameTooLong</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>Message.Why_SysLinkLoop</source>
        <translation>the symbolic links form a loop</translation>
    </message>
    <message>
        <source>Message.Why_SysNotFolder</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>Message.Why_SysTooManyFiles</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>Message.Why_SysNoMemory</source>
        <translation>memory ran short</translation>
    </message>
    <message>
        <source>Message.Why_SysBusy</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>Message.Why_SysOther</source>
        <translation>system error ¿% (number ¿%)</translation>
    </message>
    <message>
        <source>Message.Why_DecoderInvalidData</source>
        <translation>its data cannot be decoded</translation>
    </message>
    <message>
        <source>Message.Why_DecoderUnsupported</source>
        <translation>the decoder does not read this kind of the format</translation>
    </message>
    <message>
        <source>Message.Why_DecoderDevice</source>
        <translation>its bytes could not be read</translation>
    </message>
    <message>
        <source>Message.Why_DecoderUnknown</source>
        <translation>the decoder did not say why</translation>
    </message>
    <message>
        <source>Message.Why_PdfPassword</source>
        <translation>it is protected by a password</translation>
    </message>
    <message>
        <source>Message.Why_PdfUnreadable</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>Message.Why_PdfNotReadByQt</source>
        <translation>Qt PDF cannot read it</translation>
    </message>
    <message>
        <source>Message.Why_PdfNoPage</source>
        <translation>it has no page</translation>
    </message>
    <message>
        <source>Message.Why_PdfPageNoArea</source>
        <translation>its first page has no area</translation>
    </message>
    <message>
        <source>Message.Why_PdfPageNotDrawn</source>
        <translation>its first page cannot be drawn</translation>
    </message>
    <message>
        <source>Message.Why_FileTookNoMoreBytes</source>
        <translation>the file took no more bytes</translation>
    </message>
    <message>
        <source>Message.Why_FileNotOpen</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>Message.Why_NotWrittenWhole</source>
        <translation>the file could not be written whole</translation>
    </message>
    <message>
        <source>Message.Why_NoPictureToWrite</source>
        <translation>no picture to write</translation>
    </message>
    <message>
        <source>Message.Why_TooLargeForPict</source>
        <translation>the picture is too large for a PICT file</translation>
    </message>
    <message>
        <source>Message.Why_EncoderFailed</source>
        <translation>the encoder refused the picture</translation>
    </message>
    <message>
        <source>Message.Why_SavedPictureTooLarge</source>
        <translation>The picture at this dimension coefficient, ¿% x ¿% pixels, is too large to be made in memory.</translation>
    </message>
    <message>
        <source>Message.Why_SettingsNotEncodable</source>
        <translation>the settings hold text that the file&apos;s encoding cannot write</translation>
    </message>
    <message>
        <source>Message.Why_SettingsShortWrite</source>
        <translation>only ¿% of ¿% bytes were written</translation>
    </message>
    <message>
        <source>Message.Why_SettingsNotRegular</source>
        <translation>¿% is not a regular file</translation>
    </message>
    <message>
        <source>Message.Why_CaptureBadArguments</source>
        <translation>the capture tool refused its arguments</translation>
    </message>
    <message>
        <source>Message.Why_CaptureNoXServer</source>
        <translation>the capture tool could not reach the X server</translation>
    </message>
    <message>
        <source>Message.Why_CaptureNoScreenImage</source>
        <translation>the X server gave no image of the screen</translation>
    </message>
    <message>
        <source>Message.Why_CaptureNotEncoded</source>
        <translation>the capture could not be encoded</translation>
    </message>
    <message>
        <source>Message.Why_CapturePickerNotStarted</source>
        <translation>the selection tool “¿%” could not be started</translation>
    </message>
    <message>
        <source>Message.Why_CaptureInputHeld</source>
        <translation>another program held the keyboard and the pointer for ¿% s</translation>
    </message>
    <message>
        <source>Message.Why_CaptureKeyboardHeld</source>
        <translation>another program held the keyboard for ¿% s</translation>
    </message>
    <message>
        <source>Message.Why_CapturePointerHeld</source>
        <translation>another program held the pointer for ¿% s</translation>
    </message>
    <message>
        <source>Message.Why_CaptureNoSense</source>
        <translation>the capture tool gave no reason that makes sense</translation>
    </message>
</context>
</TS>
