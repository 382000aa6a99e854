// TFont: the typeface a control writes its text in, as a persistent that form files store as a
// control's Font and that the designer edits.
//
//   TFont font;
//   font.SetOnChange([&](TObject*) { Repaint(); });
//   font.SetName("Courier New");           // OnChange once
//   font.SetStyle({fsBold});               // OnChange once
//   other.Assign(&font);                   // copies all five properties
//
// A new font is DefFontName, DefFontSize points, clWindowText, DEFAULT_CHARSET, no style. It
// publishes Name, Size, Color, Charset and Style; all but Name have those values as defaults.
// OnChange fires once after every change of a property's value, and once after an Assign that
// changed anything; writing the value a property already has fires nothing.
#pragma once

#include "rtl/classes/notify_event.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/small_set.h"
#include "rtl/typinfo/type_registry.h"
#include "rtl/ui/charsets.h"
#include "rtl/ui/colors.h"

namespace rtl {

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
RTL_ENUMERATION(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSmallSet<TFontStyle>;

inline constexpr char DefFontName[] = "Tahoma";
inline constexpr Integer DefFontSize = 8;

class WEXRTL_API TFont : public TPersistent {
  RTL_DECLARE_CLASS(TFont, TPersistent)

 public:
  TFont();
  ~TFont() override;

  // Copies Name, Size, Color, Charset and Style from another TFont; the inherited rules for any
  // other Source (see persistent.h). OnChange is not copied.
  void Assign(const TPersistent* Source) override;

  // The typeface's name. An empty name raises EInvalidArgument and changes nothing.
  const String& GetName() const { return FName; }
  void SetName(const String& Value);
  // The size in points. A size below 1 raises EInvalidArgument and changes nothing.
  Integer GetSize() const { return FSize; }
  void SetSize(Integer Value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset GetCharset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles Value);

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  // Fires OnChange, when assigned, with this font as the sender.
  virtual void DoOnChange();

 private:
  String FName = DefFontName;
  Integer FSize = DefFontSize;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontStyles FStyle;
  TNotifyEvent FOnChange;
};

}  // namespace rtl
