/*
 * Holds a font's five published values and reports real changes only. The setters pass through
 * Change, which compares before it stores, so OnChange fires when the new value can already be
 * read. Assign puts every field through the same helper but folds the answers into one
 * notification.
 */
#include "rtl/ui/font.h"

#include "rtl/typinfo/register.h"
#include "rtl/ui/messages.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TFont)
RTL_PUBLISHED(TFont) {
  P.Property("Name", &TFont::GetName, &TFont::SetName);
  P.Property("Size", &TFont::GetSize, &TFont::SetSize).Default(DefFontSize);
  P.Property("Color", &TFont::GetColor, &TFont::SetColor).Default(clWindowText);
  P.Property("Charset", &TFont::GetCharset, &TFont::SetCharset).Default(DEFAULT_CHARSET);
  P.Property("Style", &TFont::GetStyle, &TFont::SetStyle).Default(TFontStyles{});
}

namespace {

// Stores Value and answers whether that changed anything.
template <class T>
bool Change(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

}  // namespace

TFont::TFont() = default;

TFont::~TFont() = default;

void TFont::Assign(const TPersistent* Source) {
  const auto* font = dynamic_cast<const TFont*>(Source);
  // A null Source ends up here too, since dynamic_cast turns null into null.
  if (font == nullptr) {
    Inherited::Assign(Source);
    return;
  }
  bool changed = Change(FName, font->FName);
  // Change stands to the left of || so that it runs even when an earlier field differed; the other
  // order would short-circuit and leave this field uncopied.
  changed = Change(FSize, font->FSize) || changed;
  changed = Change(FColor, font->FColor) || changed;
  changed = Change(FCharset, font->FCharset) || changed;
  changed = Change(FStyle, font->FStyle) || changed;
  if (changed) DoOnChange();
}

void TFont::SetName(const String& Value) {
  if (Value.empty()) throw EInvalidArgument(SInvalidFontName);
  if (Change(FName, Value)) DoOnChange();
}

void TFont::SetSize(Integer Value) {
  if (Value < 1) throw EInvalidArgument(SInvalidFontSize, {Value});
  if (Change(FSize, Value)) DoOnChange();
}

void TFont::SetColor(TColor Value) {
  if (Change(FColor, Value)) DoOnChange();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Change(FCharset, Value)) DoOnChange();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Change(FStyle, Value)) DoOnChange();
}

void TFont::DoOnChange() {
  if (FOnChange) FOnChange(this);
}

}  // namespace rtl
