; The installer of the Windows programs (makensis, from scripts/package-windows): both
; programs for the current user, without administrator rights, in
; %LOCALAPPDATA%\Programs, a Start-menu entry for each, an uninstaller listed in
; "Applications et fonctionnalités"; silent with /S. VERSION, STAGE (the folder of the
; files) and OUTFILE are given with -D.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "CALCUL DE COMPOSANTS"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\calcul-composants"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Licence MIT"

!include "MUI2.nsh"
!define MUI_ICON "${STAGE}\calcul-composants.ico"
!define MUI_UNICON "${STAGE}\calcul-composants.ico"
!define MUI_ABORTWARNING
; The welcome page's title, "Bienvenue dans le programme d'installation de" and the
; product's name and version, takes three lines at its width; the page's usual room for
; two would show only the top half of the third.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENCE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\vibrel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Vibrel"
!insertmacro MUI_PAGE_FINISH
; The uninstaller's label before the folder's field holds one short line: French's
; "Désinstallation à partir de :" would show only its first words.
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Dossier :"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Programmes"
  SetOutPath "$INSTDIR"
  File "${STAGE}\vibrel.exe"
  File "${STAGE}\zelor.exe"
  File "${STAGE}\LISEZMOI.txt"
  File "${STAGE}\LICENCE.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}\licences\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  ; One entry for each program, named so that the two are told apart in the menu and
  ; in a search.
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Vibrel - oscillateur astable.lnk" "$INSTDIR\vibrel.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Zelor - alimentation régulée.lnk" "$INSTDIR\zelor.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (Vibrel et Zelor)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Les développeurs de ${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vibrel.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}\Vibrel - oscillateur astable.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Zelor - alimentation régulée.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$INSTDIR\vibrel.exe"
  Delete "$INSTDIR\zelor.exe"
  Delete "$INSTDIR\LISEZMOI.txt"
  Delete "$INSTDIR\LICENCE.txt"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
