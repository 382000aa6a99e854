// TScreen: the application's view of its screen — the forms and data modules that exist, the
// active form, and the mouse cursor. There is one, Screen().
//
//   TBusyCursor busy;                          // crHourGlass until it goes
//   for (Integer i = 0; i < Screen()->GetFormCount(); ++i) Print(Screen()->GetForm(i));
//
// Forms and data modules join the lists when they are created and leave them when they are
// destroyed, so the lists hold exactly those that exist, in the order they were created.
//
// The screen is the form files' finder of other roots (component_names.h): while it lives, a
// reference "Data.Orders" in one form's file finds the form or data module named "Data" (its
// name compared ignoring the case of A to Z; forms first, then data modules, each in the order
// they were created), and a reference that waited for it resolves once that root is read.
#pragma once

#include <atomic>
#include <vector>

#include "rtl/classes/component.h"

namespace rtl {

class TCustomForm;
class TDataModule;
class TScreen;

// The screen; never nil. It lives until the program ends.
WEXRTL_API TScreen* Screen();

// A mouse cursor: the standard ones are negative, an application's own positive.
using TCursor = SmallInt;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = crSizeAll;

class WEXRTL_API TScreen : public TComponent {
  RTL_DECLARE_CLASS(TScreen, TComponent)

 public:
  ~TScreen() override;

  // The forms that exist, in the order they were created. GetForm raises EListError for an
  // index outside 0 .. GetFormCount() - 1.
  Integer GetFormCount() const { return static_cast<Integer>(FForms.size()); }
  TCustomForm* GetForm(Integer Index) const;
  // The data modules that exist, likewise.
  Integer GetDataModuleCount() const { return static_cast<Integer>(FDataModules.size()); }
  TDataModule* GetDataModule(Integer Index) const;

  // The roots that exist: the forms, then the data modules, each in the order they were
  // created.
  std::vector<TComponent*> GetRoots() const;

  // The visible form shown most recently, or nil when no form is visible. Hiding or
  // destroying it makes the one shown before it active again.
  TCustomForm* GetActiveForm() const;

  // The cursor shown over the whole application: crHourGlass while a TBusyCursor lives on any
  // thread, else the one the application set (crDefault lets each control show its own).
  TCursor GetCursor() const { return FBusyCount > 0 ? crHourGlass : FCursor.load(); }
  void SetCursor(TCursor Value) { FCursor = Value; }

 private:
  friend TScreen* Screen();
  friend class TBusyCursor;
  friend class TCustomForm;
  friend class TDataModule;

  TScreen();

  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  // Makes Form the most recently shown.
  void ActivateForm(TCustomForm* Form);
  void AddDataModule(TDataModule* DataModule);
  void RemoveDataModule(TDataModule* DataModule);

  // Not owned: each form and data module removes itself when destroyed.
  std::vector<TCustomForm*> FForms;
  std::vector<TDataModule*> FDataModules;
  // The forms in the order they were last shown, the most recent last.
  std::vector<TCustomForm*> FShown;
  // Atomic, so that a load or save on a worker thread may show the busy cursor.
  std::atomic<TCursor> FCursor = crDefault;
  std::atomic<int> FBusyCount = 0;
};

// The busy cursor of a long operation: the screen shows crHourGlass while it lives, and the
// cursor the application had set again afterwards, on every exit. Busy cursors nest, also across
// threads: the hour glass stays until the last one goes.
class WEXRTL_API TBusyCursor {
 public:
  TBusyCursor() { ++Screen()->FBusyCount; }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
  ~TBusyCursor() { --Screen()->FBusyCount; }
};

}  // namespace rtl
