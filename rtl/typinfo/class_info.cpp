#include "rtl/typinfo/class_info.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "rtl/system/text.h"
#include "rtl/typinfo/messages.h"
#include "rtl/typinfo/publishing_internal.h"

namespace rtl {

namespace detail {

TAccess::~TAccess() = default;
TStoredConstant::~TStoredConstant() = default;

namespace {

// Published names hash and compare ignoring the case of A to Z, as SameText does, so that a
// lookup hashes the name it is given in place (FNV-1a) and allocates nothing.
struct TNameHash {
  std::size_t operator()(std::string_view Name) const noexcept {
    std::uint64_t hash = 14695981039346656037u;
    for (unsigned char c : Name) {
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
      hash = (hash ^ c) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash);
  }
};
struct TNameEqual {
  bool operator()(std::string_view A, std::string_view B) const { return SameText(A, B); }
};

// Keys are the names held by the members themselves.
template <class T>
using TNameIndex = std::unordered_map<std::string_view, T, TNameHash, TNameEqual>;

}  // namespace

// The members a class publishes itself.
struct TClassMembers {
  std::vector<std::unique_ptr<TPropInfo>> Properties;
  std::vector<std::unique_ptr<const TMethodInfo>> Methods;
};

// The list and indexes of all a class's published members, the ancestors' first, as they were
// when the Publications-th publication had been made or ended.
struct TClassTable {
  std::uint64_t Publications = 0;
  TPropList Properties;
  TNameIndex<std::size_t> PropertyPositions;  // in Properties
  TNameIndex<PMethodInfo> Methods;
};

namespace {

// How many publications have been made or ended: a class's table worked out before the last of
// them is worked out again on its next use, since an ancestor's members may have changed.
std::uint64_t GPublications = 1;

// The type information of every class that has been asked for, by class.
std::unordered_map<TClass, std::unique_ptr<TClassTypeInfo>>& ClassInfos() {
  static std::unordered_map<TClass, std::unique_ptr<TClassTypeInfo>> infos;
  return infos;
}

TClassTypeInfo& ClassInfoOf(TClass AClass) {
  std::unique_ptr<TClassTypeInfo>& info = ClassInfos()[AClass];
  if (!info) {
    info = std::make_unique<TClassTypeInfo>(AClass);
    AClass->SetClassInfo(info.get());
  }
  return *info;
}

}  // namespace

void SetClassPublisher(TClass AClass, TPublisherFunction Publisher) {
  TClassTypeInfo& published = ClassInfoOf(AClass);
  published.FPublisher = std::move(Publisher);
  published.FMembers.reset();
  ++GPublications;
}

PTypeInfo ClassTypeInfoOf(TClass AClass) { return GetClassTypeInfo(AClass); }

void TClassBuilder::CheckName(std::string_view Name) const {
  if (!IsValidIdent(Name))
    throw EInvalidArgument(SInvalidPublishedName, {Name, FClass->ClassName()});
  const auto sameName = [Name](const auto& Member) { return SameText(Member->Name(), Name); };
  if (std::any_of(FProperties.begin(), FProperties.end(), sameName) ||
      std::any_of(FMethods.begin(), FMethods.end(), sameName))
    throw EInvalidArgument(SDuplicatePublishedName, {FClass->ClassName(), Name});
}

TPropInfo& TClassBuilder::AddProperty(std::string_view Name, PTypeInfo PropType,
                                      std::unique_ptr<const TAccess> Getter,
                                      std::unique_ptr<const TAccess> Setter) {
  CheckName(Name);
  FProperties.push_back(std::unique_ptr<TPropInfo>(
      new TPropInfo(Name, PropType, FClass, std::move(Getter), std::move(Setter))));
  return *FProperties.back();
}

void TClassBuilder::AddMethod(std::unique_ptr<const TMethodInfo> Method) {
  CheckName(Method->Name());
  FMethods.push_back(std::move(Method));
}

}  // namespace detail

TPropInfo::TPropInfo(std::string_view Name, PTypeInfo PropType, TClass OwnerClass,
                     std::unique_ptr<const detail::TAccess> Getter,
                     std::unique_ptr<const detail::TAccess> Setter)
    : FName(Name),
      FPropType(PropType),
      FOwnerClass(OwnerClass),
      FGetter(std::move(Getter)),
      FSetter(std::move(Setter)) {}

TPropInfo::~TPropInfo() = default;

TMethodInfo::~TMethodInfo() = default;

TClassTypeInfo::TClassTypeInfo(TClass AClass)
    : TTypeInfo(tkClass, AClass->ClassName()),
      FClass(AClass),
      FTable(std::make_unique<detail::TClassTable>()) {}

TClassTypeInfo::~TClassTypeInfo() = default;

const TClassTypeInfo* TClassTypeInfo::ParentInfo() const {
  return GetClassTypeInfo(FClass->ClassParent());
}

const detail::TClassMembers& TClassTypeInfo::Members() const {
  if (FMembers) return *FMembers;
  auto members = std::make_unique<detail::TClassMembers>();
  if (FPublisher) {
    detail::TClassBuilder builder(FClass);
    FPublisher(builder);
    members->Properties = std::move(builder.Properties());
    members->Methods = std::move(builder.Methods());
  }
  FMembers = std::move(members);
  return *FMembers;
}

const detail::TClassTable& TClassTypeInfo::Table() const {
  // Worked out again in place, so that a reference to the list stays valid.
  if (FTable->Publications == detail::GPublications) return *FTable;
  detail::TClassTable table;
  if (const TClassTypeInfo* parent = ParentInfo()) table = parent->Table();
  const detail::TClassMembers& members = Members();
  for (const auto& property : members.Properties) {
    const auto [position, added] =
        table.PropertyPositions.try_emplace(property->Name(), table.Properties.size());
    if (added) {
      table.Properties.push_back(property.get());
    } else {
      table.Properties[position->second] = property.get();
    }
  }
  for (const auto& method : members.Methods)
    table.Methods.insert_or_assign(method->Name(), method.get());
  table.Publications = detail::GPublications;
  *FTable = std::move(table);
  return *FTable;
}

const TPropList& TClassTypeInfo::Properties() const { return Table().Properties; }

PPropInfo TClassTypeInfo::FindProperty(std::string_view Name, TTypeKinds Kinds) const {
  const detail::TClassTable& table = Table();
  const auto found = table.PropertyPositions.find(Name);
  if (found == table.PropertyPositions.end()) return nullptr;
  PPropInfo property = table.Properties[found->second];
  return Kinds.Empty() || Kinds.Contains(property->Kind()) ? property : nullptr;
}

PMethodInfo TClassTypeInfo::FindMethod(std::string_view Name) const {
  const detail::TClassTable& table = Table();
  const auto found = table.Methods.find(Name);
  return found == table.Methods.end() ? nullptr : found->second;
}

const TClassTypeInfo* GetClassTypeInfo(TClass AClass) {
  if (AClass == nullptr) return nullptr;
  // Only this unit fills the slot, and always with a TClassTypeInfo.
  if (const TTypeInfo* info = AClass->ClassInfo()) return static_cast<const TClassTypeInfo*>(info);
  return &detail::ClassInfoOf(AClass);
}

}  // namespace rtl
