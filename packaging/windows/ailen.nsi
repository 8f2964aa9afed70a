; The Windows installer: the game into Program Files for every user, a Start-menu shortcut that
; plays as every launcher does, an optional desktop shortcut, and an uninstaller listed in Apps &
; features that removes all of it again. scripts/package builds it with Debian's makensis:
;
;   makensis -DVERSION=1.0.0 -DSTAGE=/abs/folder -DFILES=/abs/files.nsh -DICON=/abs/ailen.ico
;            -DOUTFILE=/abs/setup.exe -DPLAY_ARGUMENTS="--fps 200 ..."
;
; STAGE holds the files to install; FILES defines the macro AILEN_FILES, which applies a macro
; to each of their names, so that the uninstaller deletes exactly what the installer wrote.
;
; Silent: `setup.exe /S` installs without the desktop shortcut, `setup.exe /S /DESKTOPSHORTCUT`
; with it; `uninstall.exe /S` removes everything.

; The 64-bit stub: Windows on x86-64 runs it, and so does a 64-bit-only Wine, which cannot start
; the default 32-bit one.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include ${FILES}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ailen"
!define SHORTCUT_NAME "ailen.lnk"
; The launchers' arguments (the playing pace, the player's comforts): ailen.exe by itself runs
; unpaced, far too fast for a person.
!ifndef PLAY_ARGUMENTS
  !error "PLAY_ARGUMENTS: what the shortcuts start ailen.exe with (scripts/launch_arguments)"
!endif

Name "ailen"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\ailen"
BrandingText "ailen ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey ProductName "ailen"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "ailen ${VERSION} setup"
VIAddVersionKey CompanyName "the ailen developers"
VIAddVersionKey LegalCopyright "Copyright (c) 2026 the ailen developers, MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION PlayNow
!define MUI_FINISHPAGE_RUN_TEXT "Play ailen now"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Started by the desktop's own Explorer, through the Start-menu shortcut, the game runs with the
; player's rights and at the play pace, not with the installer's administrator rights.
Function PlayNow
  Exec '"$WINDIR\explorer.exe" "$SMPROGRAMS\${SHORTCUT_NAME}"'
FunctionEnd

!macro INSTALL_FILE NAME
  File "${STAGE}/${NAME}"
!macroend

!macro REMOVE_FILE NAME
  Delete "$INSTDIR\${NAME}"
!macroend

; The output folder becomes the shortcut's working folder.
!macro PLAY_SHORTCUT FOLDER
  SetOutPath "$INSTDIR"
  CreateShortcut "${FOLDER}\${SHORTCUT_NAME}" "$INSTDIR\ailen.exe" "${PLAY_ARGUMENTS}" \
    "$INSTDIR\ailen.exe" 0 SW_SHOWNORMAL "" "Play ailen at 200 frames a second"
!macroend

Section "ailen (required)" SectionGame
  SectionIn RO
  SetOutPath "$INSTDIR"
  !insertmacro AILEN_FILES INSTALL_FILE
  WriteUninstaller "$INSTDIR\uninstall.exe"

  !insertmacro PLAY_SHORTCUT "$SMPROGRAMS"

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "ailen"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "the ailen developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\ailen.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section /o "Desktop shortcut" SectionDesktop
  !insertmacro PLAY_SHORTCUT "$DESKTOP"
SectionEnd

; After the sections: it selects one by its index.
Function .onInit
  SetShellVarContext all
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOPSHORTCUT" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; File by file, and the folder only once empty: whatever else someone put into it stays.
Section Uninstall
  Delete "$SMPROGRAMS\${SHORTCUT_NAME}"
  Delete "$DESKTOP\${SHORTCUT_NAME}"
  !insertmacro AILEN_FILES REMOVE_FILE
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
