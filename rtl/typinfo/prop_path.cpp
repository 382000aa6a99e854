/*
 * Splits dotted paths into names and follows them in two ways. Walk goes through live objects by
 * their actual classes and caches a lookup in each step, whereas GetPropInfoByPath needs no
 * instance and goes by declared classes. The answers can differ when a property holds a descendant
 * of its declared class.
 */
#include "rtl/typinfo/prop_path.h"

#include "rtl/typinfo/messages.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

namespace {

// The names of a path, in order.
std::vector<String> NamesOf(std::string_view Path) {
  std::vector<String> names;
  for (std::size_t start = 0;;) {
    const std::size_t point = Path.find('.', start);
    // Without a further point, the huge count is clamped to the rest: "Font.Name" gives "Font"
    // from 0, then "Name" from 5.
    names.emplace_back(Path.substr(start, point - start));
    if (point == std::string_view::npos) return names;
    start = point + 1;
  }
}

}  // namespace

TPropPath::TPropPath(std::string_view Path) : FPath(Path) {
  for (String& name : NamesOf(Path)) FSteps.push_back(TStep{std::move(name)});
}

PPropInfo TPropPath::Resolve(TStep& Step, const TObject& Object) {
  const TClass objectClass = Object.ClassType();
  // Compares classes, not Found, so a failed lookup is remembered too.
  if (objectClass != Step.FoundOn) {
    Step.Found = GetPropInfo(objectClass, Step.Name);
    Step.FoundOn = objectClass;
  }
  return Step.Found;
}

TObject* TPropPath::Walk(TObject* Instance, PPropInfo& LastProp) {
  LastProp = nullptr;
  if (Instance == nullptr) throw EPropertyError(SNilInstance, {FPath});
  TObject* object = Instance;
  for (std::size_t i = 0; i + 1 < FSteps.size(); ++i) {
    PPropInfo step = Resolve(FSteps[i], *object);
    if (step == nullptr)
      throw EPropertyError(SUnknownProperty, {FSteps[i].Name, object->ClassName()});
    object = GetObjectProp(object, step);
    // LastProp is still nil here.
    if (object == nullptr) return nullptr;
  }
  LastProp = Resolve(FSteps.back(), *object);
  return object;
}

PPropInfo GetPropInfoByPath(TClass AClass, std::string_view Path) {
  const std::vector<String> names = NamesOf(Path);
  PPropInfo found = nullptr;
  TClass current = AClass;
  for (std::size_t i = 0; i < names.size(); ++i) {
    found = GetPropInfo(current, names[i]);
    if (found == nullptr) return nullptr;
    if (i + 1 < names.size()) {
      // Must precede GetObjectPropClass, which needs a class property.
      if (found->Kind() != tkClass) return nullptr;
      current = GetObjectPropClass(found);
    }
  }
  return found;
}

}  // namespace rtl
