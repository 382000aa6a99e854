// Text controls a person types into: TEdit, one line of text, and TMemo, several lines.
//
//   auto* name = new TEdit(Form);
//   name->SetParent(Form);
//   name->SetText("Orders");
//   char key = 's';
//   name->KeyPress(key);                       // as typed: the text is "Orderss"
//
//   auto* notes = new TMemo(Form);
//   notes->GetLines()->Add("first line");      // Text is "first line\r\n"
//
// Typing. KeyPress fires OnKeyPress first; the key that is left is taken in unless the control
// is ReadOnly: a printable character is added at the end of the text, VK_BACK takes the last
// character away (never part of one), and in a memo VK_RETURN begins a new line. Other keys
// (VK_ESCAPE, VK_RETURN in an edit) are left to the form. A change of the text fires OnChange
// once.
//
// TEdit publishes Text (instead of Caption), ReadOnly (default false), OnChange and
// OnKeyPress; TMemo publishes Lines (stored as "Lines.Strings", instead of Caption), ReadOnly,
// OnChange and OnKeyPress. A memo's Text is its lines, each followed by CR LF; setting it
// splits it into lines.
#pragma once

#include <memory>

#include "rtl/classes/string_list.h"
#include "rtl/ui/control.h"

namespace rtl {

// What both text controls share: the read-only flag, OnChange and the typing rule.
class WEXRTL_API TCustomEdit : public TWinControl {
  RTL_DECLARE_CLASS(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  void SetText(const String& Value) override;
  void KeyPress(char& Key) override;

  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // The text is stored as Text or Lines, so a form file stores no caption.
  bool IsCaptionStored() const { return false; }

 protected:
  // Fires OnChange, when assigned, with this control as the sender.
  virtual void DoOnChange();
  // Takes a key in that OnKeyPress left (see Typing above); answers whether it did.
  virtual bool TypeKey(char Key);

 private:
  bool FReadOnly = false;
  TNotifyEvent FOnChange;
};

class WEXRTL_API TEdit : public TCustomEdit {
  RTL_DECLARE_CLASS(TEdit, TCustomEdit)

 public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;
};

class WEXRTL_API TMemo : public TCustomEdit {
  RTL_DECLARE_CLASS(TMemo, TCustomEdit)

 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  // The lines, owned by the memo. SetLines copies Value's lines (TStrings::Assign).
  TStrings* GetLines() const { return FLines.get(); }
  void SetLines(const TStrings* Value) { FLines->Assign(Value); }

  // Replaces the lines with those of Value (TStrings::SetText).
  void SetText(const String& Value) override;

 protected:
  bool TypeKey(char Key) override;

 private:
  // The lines' OnChange: the text follows them.
  void LinesChanged();

  std::unique_ptr<TStringList> FLines;
};

}  // namespace rtl
