#include "rtl/ui/edits.h"

#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TCustomEdit)
RTL_PUBLISHED(TCustomEdit) {
  P.Property("Caption", &TCustomEdit::GetCaption, &TCustomEdit::SetCaption)
      .Stored(&TCustomEdit::IsCaptionStored);
  P.Property("ReadOnly", &TCustomEdit::GetReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  P.Property("OnChange", &TCustomEdit::GetOnChange, &TCustomEdit::SetOnChange);
  P.Property("OnKeyPress", &TCustomEdit::GetOnKeyPress, &TCustomEdit::SetOnKeyPress);
}

RTL_IMPLEMENT_CLASS(TEdit)
RTL_PUBLISHED(TEdit) { P.Property("Text", &TEdit::GetText, &TEdit::SetText); }
RTL_REGISTER_CLASS(TEdit);

RTL_IMPLEMENT_CLASS(TMemo)
RTL_PUBLISHED(TMemo) { P.Property("Lines", &TMemo::GetLines, &TMemo::SetLines); }
RTL_REGISTER_CLASS(TMemo);

namespace {

// Text without its last character; a UTF-8 sequence goes as a whole.
String WithoutLastCharacter(const String& Text) {
  std::size_t end = Text.size();
  if (end == 0) return Text;
  do {
    --end;
  } while (end > 0 && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80);
  return Text.substr(0, end);
}

bool IsPrintable(char Key) { return static_cast<unsigned char>(Key) >= 32 && Key != 127; }

}  // namespace

// --- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetText(const String& Value) {
  if (Value == GetText()) return;
  Inherited::SetText(Value);
  DoOnChange();
}

void TCustomEdit::KeyPress(char& Key) {
  Inherited::KeyPress(Key);
  if (Key != 0 && !FReadOnly && TypeKey(Key)) Key = 0;
}

bool TCustomEdit::TypeKey(char Key) {
  if (Key == VK_BACK) {
    SetText(WithoutLastCharacter(GetText()));
    return true;
  }
  if (!IsPrintable(Key)) return false;
  SetText(GetText() + Key);
  return true;
}

void TCustomEdit::DoOnChange() {
  if (FOnChange) FOnChange(this);
}

// --- TEdit

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

TEdit::~TEdit() = default;

// --- TMemo

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TStringList>()) {
  FLines->SetOnChange([this](TObject*) { LinesChanged(); });
}

TMemo::~TMemo() = default;

void TMemo::SetText(const String& Value) { FLines->SetText(Value); }

void TMemo::LinesChanged() { TCustomEdit::SetText(FLines->GetText()); }

bool TMemo::TypeKey(char Key) {
  if (Key == VK_RETURN) {
    FLines->Add("");
    return true;
  }
  if (Key == VK_BACK) {
    Integer last = FLines->GetCount() - 1;
    if (last < 0) return true;
    if (FLines->Get(last).empty()) {
      FLines->Delete(last);
    } else {
      FLines->Put(last, WithoutLastCharacter(FLines->Get(last)));
    }
    return true;
  }
  if (!IsPrintable(Key)) return false;
  if (FLines->GetCount() == 0) {
    FLines->Add(String(1, Key));
  } else {
    Integer last = FLines->GetCount() - 1;
    FLines->Put(last, FLines->Get(last) + Key);
  }
  return true;
}

}  // namespace rtl
