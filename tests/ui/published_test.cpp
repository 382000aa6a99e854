// The properties the user-interface classes publish, as the reflection facility, form files and
// object-backed datasets see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/control.h"
#include "rtl/ui/dialogs.h"
#include "rtl/ui/font.h"
#include "rtl/ui/form.h"

namespace {

using namespace rtl;

// Keeps the order of GetPropList, which the tests compare as well as the names themselves.
std::vector<std::string> Names(TClass AClass) {
  std::vector<std::string> names;
  for (PPropInfo p : GetPropList(AClass)) names.push_back(p->Name());
  return names;
}

// The names from the first one the class itself adds, after its ancestors'.
std::vector<std::string> NamesFrom(TClass AClass, const std::string& First) {
  std::vector<std::string> names = Names(AClass);
  auto first = std::find(names.begin(), names.end(), First);
  // If First is not published, find gives end() and the result is empty, so a comparison with a
  // list of names fails instead of reading past the vector.
  return {first, names.end()};
}

TEST(Published, ColorsAndCharsetsAreNamedTypesOfTheirOwn) {
  PTypeInfo color = TypeInfo<TColor>();
  EXPECT_EQ(color->Name(), "TColor");
  EXPECT_EQ(color->Kind(), tkInteger);
  // Descriptors are compared by address: TColor has the same kind as Integer, yet must have a
  // descriptor of its own so that code working through reflection can tell a colour from a plain
  // number.
  EXPECT_NE(color, TypeInfo<Integer>());
  PTypeInfo charset = TypeInfo<TFontCharset>();
  EXPECT_EQ(charset->Name(), "TFontCharset");
  EXPECT_EQ(charset->Kind(), tkInteger);
  EXPECT_NE(charset, TypeInfo<Byte>());

  // The properties must refer to that very descriptor; one declared with the underlying integer
  // type would have the right kind but fail here.
  EXPECT_EQ(FindPropInfo(TControl::StaticClass(), "Color")->PropType(), color);
  EXPECT_EQ(FindPropInfo(TFont::StaticClass(), "Color")->PropType(), color);
  EXPECT_EQ(FindPropInfo(TFont::StaticClass(), "Charset")->PropType(), charset);
}

TEST(Published, FontPropertiesReadAndWriteByName) {
  EXPECT_EQ(Names(TFont::StaticClass()),
            (std::vector<std::string>{"Name", "Size", "Color", "Charset", "Style"}));
  TFont font;
  // A set is written as its element names with commas between them, and reads back in the same
  // form below, without brackets.
  SetPropValue(&font, "Style", "fsBold,fsItalic");
  SetPropValue(&font, "Size", 12);
  SetOrdProp(&font, "Charset", SYMBOL_CHARSET);
  EXPECT_EQ(font.GetStyle(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(font.GetSize(), 12);
  EXPECT_EQ(font.GetCharset(), SYMBOL_CHARSET);
  EXPECT_EQ(VarToStr(GetPropValue(&font, "Style")), "fsBold,fsItalic");
  EXPECT_EQ(GetOrdProp(&font, "Color"), clWindowText);
  // Color has not been touched and still equals its declared default, whereas Size was set to 12
  // above and so no longer does.
  EXPECT_TRUE(IsDefaultPropValue(&font, FindPropInfo(&font, "Color")));
  EXPECT_FALSE(IsDefaultPropValue(&font, FindPropInfo(&font, "Size")));
}

TEST(Published, ControlsPublishTheirPlaceLookAndFont) {
  // Starting at "Left" skips what the control inherits, so the list holds only the properties
  // added from there on, in order.
  EXPECT_EQ(NamesFrom(TControl::StaticClass(), "Left"),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "Color",
                                      "Enabled", "Font", "ParentFont", "Visible"}));
  TControl control(nullptr);
  SetPropValue(&control, "Caption", "OK");
  SetPropValue(&control, "Visible", false);
  EXPECT_EQ(control.GetCaption(), "OK");
  EXPECT_FALSE(control.GetVisible());
  // The property yields the control's own font object and not a copy, so changes made through it
  // reach the control.
  EXPECT_EQ(GetObjectProp(&control, "Font"), control.GetFont());
  // The class comes from the property's declaration, without reading a value from any control.
  EXPECT_EQ(GetObjectPropClass(FindPropInfo(&control, "Font")), TFont::StaticClass());
  EXPECT_TRUE(IsDefaultPropValue(&control, FindPropInfo(&control, "Color")));
}

TEST(Published, FormsStartAtTheirDefaultsAndPublishOnClose) {
  TForm form(nullptr);
  EXPECT_TRUE(IsDefaultPropValue(&form, FindPropInfo(&form, "Color")));
  // A new form is hidden, so the default declared for Visible must be false as well; a different
  // default would make an untouched form look changed.
  EXPECT_TRUE(IsDefaultPropValue(&form, FindPropInfo(&form, "Visible")));
  PPropInfo onClose = FindPropInfo(&form, "OnClose");
  EXPECT_EQ(onClose->Kind(), tkMethod);
  // An event property carries its handler's type, which tells OnClose apart from other properties
  // of kind tkMethod.
  EXPECT_EQ(onClose->PropType(), TypeInfo<TCloseEvent>());
  // The form's own declarations keep the places of the control's.
  EXPECT_EQ(NamesFrom(TForm::StaticClass(), "Left"),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "Color",
                                      "Enabled", "Font", "ParentFont", "Visible", "TabOrder",
                                      "TabStop", "ActiveControl", "BorderIcons", "BorderStyle",
                                      "ClientHeight", "ClientWidth", "Position", "TextHeight",
                                      "OnClose"}));
  // A form stores its client size, its own font, and no place in a tab order.
  for (const char* name : {"Width", "Height", "TabOrder"}) {
    // The streamed message names the property that failed, since the loop runs the same check for
    // three of them.
    EXPECT_FALSE(IsStoredProp(&form, FindPropInfo(&form, name))) << name;
  }
  EXPECT_TRUE(IsStoredProp(&form, FindPropInfo(&form, "Font")));
  EXPECT_TRUE(IsDefaultPropValue(&form, FindPropInfo(&form, "ParentFont")));
}

TEST(Published, FileDialogsPublishTheirSettings) {
  TOpenDialog dialog(nullptr);
  // Here the first own property is "DefaultExt"; the names after it must match exactly, so
  // publishing another setting means extending this list.
  EXPECT_EQ(NamesFrom(TOpenDialog::StaticClass(), "DefaultExt"),
            (std::vector<std::string>{"DefaultExt", "FileName", "Filter", "InitialDir", "Options",
                                      "Title"}));
  // Has to come before the assignment below, while the options are still those the constructor
  // set.
  EXPECT_TRUE(IsDefaultPropValue(&dialog, FindPropInfo(&dialog, "Options")));
  // Set text is also accepted with brackets and with blanks after the commas, unlike the bare form
  // used for the font style. Assigning replaces the whole set, so the result holds just these two
  // options.
  SetPropValue(&dialog, "Options", "[ofPathMustExist, ofFileMustExist]");
  EXPECT_EQ(dialog.GetOptions(), (TOpenOptions{ofPathMustExist, ofFileMustExist}));
}

}  // namespace
