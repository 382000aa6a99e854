// Messages of the user-interface framework: colours and charsets, fonts, graphics, controls and
// forms, the exception handler and the drivers. Each is a named constant: callers and tests rely
// on the exact text, so a wording changes only here. %-directives are Format's.
#pragma once

namespace rtl {

// --- Colours, fonts and graphics
inline constexpr char SInvalidColor[] = "'%s' is not a valid color value";
// Messages with directives are filled by position, so reordering the directives in a wording means
// reordering the arguments wherever it is raised.
inline constexpr char SInvalidFontName[] = "A font name cannot be empty";
// Zero counts as an error here too, not just negative sizes.
inline constexpr char SInvalidFontSize[] = "Font size %d is not positive";
inline constexpr char SInvalidBitmapSize[] = "Invalid bitmap size %d x %d";
inline constexpr char SBitmapTooLarge[] =
    "A bitmap of %d x %d pixels exceeds the limit of %d pixels";
// The column comes before the row and the width before the height. With 2 x 1 pixels the last
// valid position is (1, 0).
inline constexpr char SBitmapPixelIndex[] =
    "Pixel (%d, %d) lies outside the bitmap of %d x %d pixels";
inline constexpr char SBitmapSignature[] = "Stream does not hold a bitmap: bad signature";
// The bytes found come first, then the bytes needed; the header of the bitmap stream format takes
// 12.
inline constexpr char SBitmapHeaderTruncated[] = "Bitmap header cut short: %d of %d bytes";
// Each pixel takes four bytes, so a bitmap of 3 x 2 pixels needs 24 after the header.
inline constexpr char SBitmapTruncated[] =
    "Bitmap of %d x %d pixels needs %d bytes of pixels, but the stream holds only %d";

// --- Controls and forms
inline constexpr char SInvalidControlSize[] = "Invalid control size %d x %d";
// Covers the indirect case as well: if panel A holds panel B, A cannot go on B, since the chain of
// parents would never end.
inline constexpr char SControlParentCycle[] =
    "A control cannot be placed on itself or on a control it contains";
inline constexpr char SParentNotWindowed[] =
    "Control %s cannot be placed on %s, which is not a windowed control";
inline constexpr char SCannotShowModal[] = "Cannot make a visible window modal";
inline constexpr char SInvalidTabOrder[] = "Invalid tab order %d";
inline constexpr char SCannotFocus[] = "Cannot focus %s: it is disabled, invisible or on no form";
// The control comes first here, but the form comes first in SNoSuchControl. All of these
// directives are %s, so Format cannot notice swapped arguments.
inline constexpr char SNotOnForm[] = "Control %s is not on form %s";

// --- A person's actions on a form
inline constexpr char SBadFormAction[] =
    "'%s' is no action: press, pick, dblclick, type, key, focus or close, with what it needs";
inline constexpr char SBadFormActionKey[] =
    "'%s' is no key: enter, escape, backspace, space or one character";
inline constexpr char SBadModalResult[] = "'%s' is no modal result";
inline constexpr char SNoSuchControl[] = "Form \"%s\" has no control %s";
// The order is the control, the kind it is, then the kind that was wanted.
inline constexpr char SControlOfOtherKind[] = "Control %s is a %s, not a %s";
inline constexpr char SControlHidden[] = "Control %s is not visible";
inline constexpr char SControlDisabled[] = "Control %s is disabled";
inline constexpr char SNoSuchItem[] = "List %s has no item '%s'";

// --- The exception handler
inline constexpr char SUnknownException[] = "Unknown exception";

// --- Drivers
inline constexpr char SNoDialogButton[] = "A message box needs a button besides Help";
inline constexpr char SModalResultNone[] = "None";
// Button captions.
inline constexpr char SMsgDlgYes[] = "Yes";
inline constexpr char SMsgDlgNo[] = "No";
inline constexpr char SMsgDlgOK[] = "OK";
inline constexpr char SMsgDlgCancel[] = "Cancel";
inline constexpr char SMsgDlgAbort[] = "Abort";
inline constexpr char SMsgDlgRetry[] = "Retry";
inline constexpr char SMsgDlgIgnore[] = "Ignore";
inline constexpr char SMsgDlgAll[] = "All";
inline constexpr char SMsgDlgNoToAll[] = "No to All";
inline constexpr char SMsgDlgYesToAll[] = "Yes to All";
inline constexpr char SMsgDlgHelp[] = "Help";
// Message box captions.
inline constexpr char SMsgDlgWarning[] = "Warning";
inline constexpr char SMsgDlgError[] = "Error";
inline constexpr char SMsgDlgInformation[] = "Information";
inline constexpr char SMsgDlgConfirm[] = "Confirm";

// The scripted driver. A question is named by its kind and its text, caption or title:
// 'a message box "Delete the record?"'.
inline constexpr char SModalFormQuestion[] = "a modal form";
// The question kinds carry their article because they are set into the middle of a sentence,
// either alone or followed by a quoted text.
inline constexpr char SMessageBoxQuestion[] = "a message box";
inline constexpr char SOpenFileQuestion[] = "an open-file dialog";
inline constexpr char SSaveFileQuestion[] = "a save-file dialog";
inline constexpr char SInputQueryQuestion[] = "an input query";
inline constexpr char SChooseItemQuestion[] = "a list of choices";
inline constexpr char SEditTextQuestion[] = "a text editor";
// The first directive takes the bare kind of the queued answer, the second the question asked with
// its text: 'The script expects a message box next, not an input query "Name"'.
inline constexpr char SScriptUnexpected[] = "The script expects %s next, not %s";
inline constexpr char SScriptExhausted[] = "The script has no answer left for %s";
// The caption of the scripted result comes first, then the question: 'The script answers Yes to a
// message box "Done", which has no such button'.
inline constexpr char SScriptNotAButton[] = "The script answers %s to %s, which has no such button";
// Takes the action as the script wrote it, then the message of the error that stopped it.
inline constexpr char SScriptActionFailed[] = "The script's action '%s' cannot be done: %s";
inline constexpr char SScriptActionsLeft[] =
    "The script's action '%s' comes after form \"%s\" closed";
// Wraps another script message. Lines count from 1, and an error inside a block carries the number
// of the line that opened the block.
inline constexpr char SScriptLine[] = "Script line %d: %s";
inline constexpr char SScriptUnknownLine[] = "'%s' is no answer";
// The words listed are those TScriptedUIDriver::QueueCancel accepts; a new kind of question has to
// be added in both places.
inline constexpr char SScriptUnknownCancel[] =
    "'%s' is no question: modal, message, open, save, input, choose or text";
inline constexpr char SScriptBlockNotEnded[] = "the block has no line \"end\"";
// The item is an index from 0, the last number a count. Item 3 of a list with 3 items is therefore
// already outside it.
inline constexpr char SScriptNoSuchItem[] = "The script chooses item %d of %s, which has %d items";
// The console driver.
inline constexpr char SConsoleHeading[] = "== %s ==";
inline constexpr char SConsoleAnswerLead[] = "Answer";
inline constexpr char SConsoleActionPrompt[] = "Action: ";
// The two literals join into one string; the space that closes the first keeps "focus NAME," apart
// from "or".
inline constexpr char SConsoleActionsHint[] =
    "(press NAME, pick NAME ITEM, dblclick NAME ITEM, type NAME TEXT, key NAME KEY, focus NAME, "
    "or a result: OK, Cancel, ...)";
// How the console names the kinds and states of controls.
inline constexpr char SConsoleButton[] = "button";
inline constexpr char SConsoleListBox[] = "list box";
inline constexpr char SConsoleMemo[] = "memo";
inline constexpr char SConsoleEdit[] = "edit";
inline constexpr char SConsoleLabel[] = "label";
inline constexpr char SConsoleGroupBox[] = "group box";
inline constexpr char SConsolePanel[] = "panel";
inline constexpr char SConsoleDefault[] = "default";
// A state shown for a control, distinct from the button caption SMsgDlgCancel, which is
// capitalised.
inline constexpr char SConsoleCancel[] = "cancel";
inline constexpr char SConsoleDisabled[] = "disabled";
inline constexpr char SConsoleFocused[] = "focused";
inline constexpr char SConsoleNotOneOf[] = "Please answer one of: %s";
inline constexpr char SConsoleOpenTitle[] = "Open";
inline constexpr char SConsoleSaveTitle[] = "Save As";
inline constexpr char SConsoleFiles[] = "Files: %s";
inline constexpr char SConsoleFolder[] = "Folder: %s";
inline constexpr char SConsoleFileName[] = "File name";
inline constexpr char SConsoleFileNotFound[] = "File not found: %s";
inline constexpr char SConsoleFolderNotFound[] = "Folder not found: %s";
inline constexpr char SConsoleReplaceFile[] = "%s already exists. Replace it?";
// Choices are numbered from 1, while the index that ChooseItem hands back counts from 0. For 3
// items this reads "Choice (1-3)".
inline constexpr char SConsoleChoice[] = "Choice (1-%d)";
inline constexpr char SConsoleNotAnItem[] =
    "Please answer a number from 1 to %d, or an item's text";
inline constexpr char SConsoleNoItems[] = "(no items)";
// Since a lone "." ends the input, ".." is the way to enter a line that is itself a single dot.
inline constexpr char SConsoleEditHint[] =
    "Type the new text; a line holding only \".\" ends it, a line \"..\" stands for \".\":";

}  // namespace rtl
