// TReader: the entries of a form file, the components they make or fill, and the end of a read:
// references, Loaded, and the undoing of a failed read.
#include "rtl/streaming/reader.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "rtl/classes/messages.h"
#include "rtl/classes/stream.h"
#include "rtl/streaming/component_names.h"
#include "rtl/streaming/messages.h"
#include "rtl/streaming/reader_fixups_internal.h"
#include "rtl/system/text.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TReader)

namespace {

// The bytes of Stream from its position to its end.
String ReadRest(TStream& Stream) {
  String bytes;
  char buffer[64 * 1024];
  for (Integer got; (got = Stream.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

bool Contains(const std::vector<TComponent*>& List, const TComponent* Component) {
  return std::find(List.begin(), List.end(), Component) != List.end();
}

// Component is of the class named ClassName, or of a descendant of that registered class.
bool IsOfClass(const TComponent* Component, const String& ClassName) {
  if (SameText(Component->ClassName(), ClassName)) return true;
  TClass named = GetClass(ClassName);
  return named != nullptr && Component->InheritsFrom(named);
}

// Tells which of the components it watches still exist. Deleting one component can delete
// others (an owner what it owns, a windowed control the controls it holds), so whoever deletes
// a set of them asks before each.
class TDestructionWatch : public TComponent {
 public:
  explicit TDestructionWatch(const std::vector<TComponent*>& Watched)
      : TComponent(nullptr), FAlive(Watched.begin(), Watched.end()) {
    for (TComponent* component : Watched) component->FreeNotification(this);
  }
  bool Exists(TComponent* Component) const { return FAlive.contains(Component); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) FAlive.erase(AComponent);
  }

 private:
  std::unordered_set<TComponent*> FAlive;
};

}  // namespace

TReader::TReader(TStream& Stream) : FStream(Stream) {}

TReader::~TReader() = default;

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  FTokens = Tokenize(ReadRest(FStream));
  FPos = 0;
  FRoot = Root;
  TComponent* root = nullptr;
  try {
    root = ReadEntry(nullptr);
    if (Peek().Kind != ttEnd) Fail(Peek(), SFormExpected, {"the end of the file"});
    ResolveFixups();
  } catch (const EFormReadError&) {
    Abandon();
    throw;
  } catch (const EAbort&) {
    Abandon();
    throw;
  } catch (const Exception& error) {
    // Raised by a component while it was made, named or placed.
    const Integer line = FPos > 0 ? FTokens[FPos - 1].Line : 1;
    Abandon();
    throw EFormReadError(SFormLine, {line, error.Message()});
  } catch (...) {
    Abandon();
    throw;
  }
  FinishLoading();
  GlobalFixupReferences();
  return root;
}

TComponent* TReader::ReadEntry(TComponent* Parent) {
  const TNesting nesting(*this);
  const bool inherited = AtKeyword("inherited");
  if (inherited) {
    ++FPos;
  } else {
    ExpectKeyword("object");
  }
  // "object Name: TClass", or "object TClass" for a component without name.
  String name;
  const TFormToken* classToken = &Peek();
  String className = TakeName("a class name");
  if (AtSymbol(':')) {
    ++FPos;
    name = std::move(className);
    classToken = &Peek();
    className = TakeName("a class name");
  }
  TComponent* component = Parent == nullptr ? EntryRoot(*classToken, name)
                                            : EntryChild(Parent, *classToken, name, inherited);
  while (Peek().Kind == ttIdent && !AtKeyword("object") && !AtKeyword("inherited") &&
         !AtKeyword("end"))
    ReadProperty(component, component, String());
  // Placed in its parent once its own properties are read (a field needs its name to join its
  // dataset), before the children of its entry.
  if (Parent != nullptr) component->SetParentComponent(Parent);
  while (AtKeyword("object") || AtKeyword("inherited")) ReadEntry(component);
  ExpectKeyword("end");
  return component;
}

TComponent* TReader::EntryRoot(const TFormToken& ClassToken, const String& Name) {
  if (FRoot == nullptr) {
    FRoot = CreateComponent(ClassToken, nullptr);
  } else {
    if (!IsOfClass(FRoot, ClassToken.Text))
      Fail(ClassToken, SFormRootClass, {ClassToken.Text, FRoot->ClassName()});
    Touch(FRoot, false);
  }
  if (FRoot->GetName().empty() && !Name.empty()) FRoot->SetName(Name);
  return FRoot;
}

TComponent* TReader::EntryChild(TComponent* Parent, const TFormToken& ClassToken,
                                const String& Name, bool IsInherited) {
  TComponent* owner = Parent->GetChildOwner();
  if (owner == nullptr) owner = FRoot;
  TComponent* component = owner->FindComponent(Name);
  if (component != nullptr) {
    if (!IsOfClass(component, ClassToken.Text))
      Fail(ClassToken, SFormComponentClass, {Name, component->ClassName(), ClassToken.Text});
    Touch(component, false);
  } else {
    if (IsInherited) Fail(ClassToken, SFormInheritedMissing, {Name});
    component = CreateComponent(ClassToken, owner);
    component->SetName(Name);
  }
  return component;
}

TComponent* TReader::CreateComponent(const TFormToken& ClassToken, TComponent* Owner) {
  TClass componentClass = GetClass(ClassToken.Text);
  if (componentClass == nullptr) Fail(ClassToken, SFormUnknownClass, {ClassToken.Text});
  if (!componentClass->InheritsFrom(TComponent::StaticClass()))
    Fail(ClassToken, SNotComponentClass, {ClassToken.Text});
  TComponent* component = componentClass->Create(Owner);
  Touch(component, true);
  return component;
}

void TReader::Touch(TComponent* Component, bool Created) {
  if (Created) FCreated.push_back(Component);
  if (Contains(FLoaded, Component)) return;
  FLoaded.push_back(Component);
  Component->Loading();
  Component->FComponentState.Include(csReading);
}

void TReader::ResolveFixups() {
  for (const TFixup& fixup : FFixups) {
    TComponent* target = FindComponentReference(fixup.Reference, FRoot);
    if (target == nullptr && PendsGlobally(fixup.Reference)) {
      TGlobalFixups::Add(FRoot, fixup.Component, fixup.Instance, fixup.PropInfo, fixup.Reference);
      continue;
    }
    try {
      if (target == nullptr)
        throw EFormReadError(SFormLine,
                             {fixup.Line, Format(SFormComponentNotFound, {fixup.Reference})});
      SetObjectProp(fixup.Instance, fixup.PropInfo, target);
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& error) {
      if (!HandleError(fixup.Component, fixup.PropName, error)) {
        if (dynamic_cast<const EFormReadError*>(&error) != nullptr) throw;
        throw EFormReadError(SFormLine, {fixup.Line, error.Message()});
      }
    }
  }
  FFixups.clear();
}

// A reference waits for another root when it names one ("Module.Table1") that nobody knows yet.
bool TReader::PendsGlobally(const String& Reference) const {
  const std::size_t dot = Reference.find('.');
  return dot != String::npos &&
         FindComponentReference(std::string_view(Reference).substr(0, dot), FRoot) == nullptr;
}

void TReader::FinishLoading() {
  for (TComponent* component : FLoaded) component->FComponentState.Exclude(csReading);
  std::exception_ptr failure;
  for (TComponent* component : FLoaded) {
    try {
      component->Loaded();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) {
    Abandon();
    std::rethrow_exception(failure);
  }
  FLoaded.clear();
  FCreated.clear();
  FTokens.clear();
  FRoot = nullptr;
}

void TReader::Abandon() {
  FFixups.clear();
  for (TComponent* component : FLoaded) {
    if (Contains(FCreated, component)) continue;
    component->FComponentState.Exclude(csReading);
    component->FComponentState.Exclude(csLoading);
  }
  // The last made first, so that a component is gone before the one that owns it; one that a
  // component deleted before it took along (a control its windowed parent freed) is not deleted
  // again.
  const TDestructionWatch watch(FCreated);
  for (auto made = FCreated.rbegin(); made != FCreated.rend(); ++made) {
    if (watch.Exists(*made)) delete *made;
  }
  FLoaded.clear();
  FCreated.clear();
  FTokens.clear();
  FRoot = nullptr;
}

bool TReader::HandleError(TComponent* Component, const String& PropName, const Exception& Error) {
  if (Component->ReadError(PropName, Error)) return true;
  bool handled = false;
  DoOnError(Component, PropName, Error, handled);
  return handled;
}

void TReader::DoOnError(TComponent* Component, const String& PropName, const Exception& Error,
                        bool& Handled) {
  if (FOnError) FOnError(this, Component, PropName, Error, Handled);
}

void TReader::MarkFixups(TComponent* Root, bool Pending) {
  if (Pending) {
    Root->FComponentState.Include(csFixups);
  } else {
    Root->FComponentState.Exclude(csFixups);
  }
}

void GlobalFixupReferences() { TGlobalFixups::Resolve(); }

}  // namespace rtl
