#include "rtl/typinfo/type_registry.h"

#include <typeindex>
#include <unordered_map>

#include "rtl/system/text.h"

namespace rtl::detail {

namespace {

// Type information by C++ type. std::type_index compares types by their mangled names, so every
// library of the process finds the same entry.
std::unordered_map<std::type_index, std::unique_ptr<TTypeInfo>>& Registry() {
  static std::unordered_map<std::type_index, std::unique_ptr<TTypeInfo>> registry;
  return registry;
}

// An identifier as a declaration wrote it, without its qualification ("TBar::bnOne" is
// "bnOne").
String Unqualified(std::string_view Name) {
  const std::size_t colon = Name.rfind(':');
  return Trim(colon == std::string_view::npos ? Name : Name.substr(colon + 1));
}

}  // namespace

PTypeInfo RegisteredType(const std::type_info& Type, std::unique_ptr<TTypeInfo> (*Make)()) {
  auto& registry = Registry();
  if (auto found = registry.find(Type); found != registry.end()) return found->second.get();
  // Make may register other types (a set its element type), so the entry is looked up again.
  std::unique_ptr<TTypeInfo> made = Make();
  return registry.try_emplace(Type, std::move(made)).first->second.get();
}

std::unique_ptr<TTypeInfo> MakeEnumType(const TEnumDescription& Description, TVarType VarType) {
  std::vector<String> names;
  const std::string_view list = Description.Names;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    names.push_back(Unqualified(list.substr(start, comma - start)));
    start = comma + 1;
  }
  return std::make_unique<TEnumTypeInfo>(Unqualified(Description.Name), std::move(names), VarType);
}

std::unique_ptr<TTypeInfo> MakeSetType(PTypeInfo CompType) {
  return std::make_unique<TSetTypeInfo>(CompType->As<TEnumTypeInfo>());
}

std::unique_ptr<TTypeInfo> MakeMethodType(std::initializer_list<String> ParamTypeNames) {
  return std::make_unique<TMethodTypeInfo>(std::vector<String>(ParamTypeNames));
}

}  // namespace rtl::detail
