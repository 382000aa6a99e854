// Dotted property paths: "Font.Name" names the property Name of the object that the object
// property Font holds. Every name but the last is an object property of the object reached so
// far; the last may be a property of any kind.
//
//   TPropPath path("Font.Name");             // parsed once
//   PPropInfo name;
//   if (TObject* font = path.Walk(label, name))
//     GetPropValue(font, name);              // label->GetFont()->GetName()
//
//   GetPropInfoByPath(TLabel::StaticClass(), "Font.Name");   // by declared classes
//
// A TPropPath remembers, for each name, the property it found and the class of the object it
// found it on; walking an object of that class again takes the remembered property without a
// lookup, so reading one path from many objects of one class costs one call per name.
// Like the rest of the reflection facility, single-threaded.
#pragma once

#include <string_view>
#include <vector>

#include "rtl/classes/object.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/typinfo/class_info.h"

namespace rtl {

class WEXRTL_API TPropPath {
 public:
  // An empty Path has one empty name, which no class publishes.
  explicit TPropPath(std::string_view Path);

  const String& GetPath() const { return FPath; }
  // The last name ("Name" of "Font.Name").
  const String& GetLastName() const { return FSteps.back().Name; }

  // The object the last name belongs to, reached from Instance, with LastProp set to its
  // property of that name (nil when it has none). Answers nil, with LastProp nil, when an
  // object on the way is nil. A name before the last that Instance's objects do not publish
  // raises EPropertyError (SUnknownProperty), one that is not an object property
  // EPropertyConvertError; a nil Instance raises EPropertyError.
  TObject* Walk(TObject* Instance, PPropInfo& LastProp);

 private:
  struct TStep {
    String Name;
    TClass FoundOn = nullptr;
    PPropInfo Found = nullptr;
  };
  // The property Step names on Object, remembered for Object's class.
  static PPropInfo Resolve(TStep& Step, const TObject& Object);

  String FPath;
  std::vector<TStep> FSteps;
};

// The property Path ends in, found by declared classes from AClass: each name a published
// property of the current class (any kind), whose declared class becomes the current one. Nil
// when a name is not published, or a name before the last is not an object property.
WEXRTL_API PPropInfo GetPropInfoByPath(TClass AClass, std::string_view Path);

}  // namespace rtl
