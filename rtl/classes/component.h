// TComponent: a named, ownable persistent object, the unit a form is built from. A component
// owns the components created with it as owner and destroys them when it is destroyed; any
// component can ask to hear of another's destruction (free notification), so that it never
// keeps a pointer to a component that is gone.
//
//   auto* form = new TComponent(nullptr);       // owner-less: the caller deletes it
//   auto* source = new TDataSource(form);       // owned: deleted with the form
//   grid->SetDataSource(source);                // ... which calls source->FreeNotification(grid)
//   delete form;                                // the grid hears Notification(source, opRemove)
//
// Notifications. InsertComponent and RemoveComponent tell the owner (Notification with opInsert
// or opRemove). The owner's Notification passes a removal on to every component it owns, last
// first, and they to theirs: a form hears of every component placed on it or taken off it, and
// so do the components on it. Only a component whose class overrides Notification, or that owns
// components itself, can do anything with the news, so the others are not told at all (they
// would pass it on to nobody); that keeps freeing thousands of siblings, in any order, linear. A
// class that declares no metaclass of its own (RTL_DECLARE_CLASS) is taken to override it. An
// owner works out the class of a component at the first removal it passes on after the
// component joined, so a removal passed on while the joining component's own constructors still
// run finds it as the class constructed so far. An insertion is passed on only to the owned
// components that asked to hear of insertions (SetNotifyOnInsert), so that placing thousands of
// components stays linear. A component that is destroyed tells each component watching it (see
// FreeNotification) exactly once, before it is gone: those that the owner's notification
// reaches hear it from there, the others directly. Overrides of Notification must call the
// inherited one, which passes the news on.
//
// Destruction. Whoever owns a component deletes it: its owner, or the caller for one without
// owner. The destructor marks the component and all it owns csDestroying, tells its watchers,
// destroys the components it owns (the last created first), and leaves its owner. C++ runs the
// descendants' destructors first: a descendant whose own destructor needs csDestroying set
// calls Destroying() at its start, and one whose owned components call back into it during
// their destruction calls DestroyComponents() there. Notification handlers must not throw
// while a component is being destroyed.
//
// opInsert is sent while the new component's constructor runs (it is still a plain TComponent
// then): a handler may keep the pointer but must not rely on the final class.
//
// Components, their owners and notifications belong to one thread, the one that uses the user
// interface; nothing here takes a lock.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "rtl/classes/component_sequence_internal.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/small_set.h"

namespace rtl {

// A component's name is not a valid identifier, or another component of its owner has it.
WEXRTL_DECLARE_EXCEPTION(EComponentError, Exception);

enum TOperation : Byte { opInsert, opRemove };

enum TComponentStateElement : Byte {
  csLoading,         // being loaded from a form file, until Loaded
  csReading,         // its properties are being read
  csWriting,         // its properties are being written
  csDestroying,      // being destroyed
  csDesigning,       // in the designer
  csAncestor,        // written as part of an ancestor form
  csUpdating,        // between Updating and Updated
  csFixups,          // references to other forms' components are still to be resolved
  csInline,          // a frame placed on a form
  csDesignInstance,  // the root the designer shows
};
using TComponentState = TSmallSet<TComponentStateElement>;

enum TComponentStyleElement : Byte {
  csSubComponent,  // part of another component, whose form-file entry carries its properties
};
using TComponentStyle = TSmallSet<TComponentStyleElement>;

// Receives each child a component streams with itself (GetChildren).
using TGetChildProc = std::function<void(TComponent* Child)>;

class WEXRTL_API TComponent : public TPersistent {
  RTL_DECLARE_CLASS(TComponent, TPersistent)

 public:
  // Joins AOwner's components (InsertComponent) when AOwner is not nil. When a notification
  // handler raises an error, the component leaves AOwner again before the error propagates.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* GetOwner() const override { return FOwner; }
  String GetNamePath() const override { return FName; }

  // The components this one owns, in the order they joined it. GetComponent raises EListError
  // for an index outside 0 .. GetComponentCount() - 1.
  TComponent* GetComponent(Integer Index) const;
  Integer GetComponentCount() const { return FComponents.Count(); }
  // This component's position among its owner's components, or -1 without owner.
  Integer GetComponentIndex() const;

  // Takes AComponent from its current owner, if any, and makes this component its owner.
  // AComponent's name must be unique among this component's components (EComponentError), and
  // AComponent may not be this component or one of its owners (EComponentError); on error
  // nothing changes. A nil AComponent, or one this component already owns, changes nothing.
  void InsertComponent(TComponent* AComponent);
  // Gives AComponent up: it has no owner afterwards and the caller deletes it. Does nothing when
  // this component does not own AComponent.
  void RemoveComponent(TComponent* AComponent);
  // Deletes every component this one owns, the last one first.
  void DestroyComponents();
  // The owned component of that name (compared ignoring the case of A to Z), or nil; an empty
  // name finds nothing. Found through an index of the names, not by comparing every name.
  TComponent* FindComponent(std::string_view AName) const;

  // The name: empty, or a valid identifier unique among the owner's components (compared
  // ignoring the case of A to Z). A bad name raises EComponentError and leaves the name as it
  // was.
  const String& GetName() const { return FName; }
  virtual void SetName(const String& NewName);

  // A number the application keeps with the component; the platform never reads it.
  Int64 GetTag() const { return FTag; }
  void SetTag(Int64 Value) { FTag = Value; }

  TComponentState GetComponentState() const { return FComponentState; }
  TComponentStyle GetComponentStyle() const { return FComponentStyle; }

  // Marks the component as part of another one (csSubComponent) or not.
  void SetSubComponent(bool IsSubComponent);

  // The designer host switches the design state on and off; SetChildren spreads it to the
  // components this one owns, and theirs. A component joining a designed owner is designed too.
  void SetDesigning(bool Value, bool SetChildren = true);

  // AComponent is told (Notification with opRemove) when this component is destroyed. Asking
  // twice is asking once; RemoveFreeNotification withdraws the request. Either component may be
  // destroyed first. A nil AComponent, this component itself, and a request made while the
  // TComponent destructor of either runs (that is, by a handler told of its destruction) are
  // ignored.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Marks the component as being changed by the designer or the streaming layer (csUpdating)
  // and clears the mark again.
  virtual void Updating();
  virtual void Updated();

  // The component that contains this one on screen (a control's parent), for the streaming
  // layer; nil here. HasParent answers whether there is one.
  virtual TComponent* GetParentComponent() const;
  virtual bool HasParent() const;

  // Hands Proc each child that the form-file writer stores inside this component's entry; Root
  // is the component being written. None here.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

 protected:
  // For the form-file reader, which reads the children of this component's entry (those
  // GetChildren handed the writer). GetChildOwner answers their owner: nil here, meaning the
  // root being read; a component that owns the children it streams answers itself. The reader
  // calls SetParentComponent on each child with this component; a control takes it as its
  // parent. Nothing here.
  virtual TComponent* GetChildOwner();
  virtual void SetParentComponent(TComponent* Value);

  // The form-file reader could not give this component the stored value of the property
  // PropName (dotted for a sub-object's: "DataFormat.Delimiter"): the property is unknown, the
  // value does not fit it, its setter refused it, or a referenced component is missing. Answer
  // true to go on loading without that value; false (the default) fails the read with Error.
  virtual bool ReadError(const String& PropName, const Exception& Error);

  // Hears that AComponent left (opRemove) this component's owner tree, or joined it (opInsert:
  // the owner itself, and the components that asked for it), or that a component this one
  // watches is being destroyed. The default passes a removal on to every component this one
  // owns that can hear it (see the notes at the top) and an insertion to those of them that
  // asked for it; overrides call it.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Whether this component hears, through Notification, of the components inserted into its
  // owner's tree (off by default). It may be switched at any time, owned or not.
  void SetNotifyOnInsert(bool Value);

  // Loading marks the component as being loaded from a form file (csLoading); the streaming
  // layer calls Loaded once every component of the form has its properties, and Loaded clears
  // the mark. Overrides of Loaded finish their set-up and call the inherited one.
  void Loading();
  virtual void Loaded();

  // Marks this component and all it owns csDestroying. Called by the destructor; a descendant
  // may call it first thing in its own destructor. Calling it again does nothing.
  void Destroying();

 private:
  friend class TReader;
  friend class TWriter;
  friend class TComponentSequence;

  // Raises EComponentError when a component this one owns, other than AComponent, has NewName.
  void ValidateRename(const TComponent* AComponent, const String& NewName) const;
  // True when AOwner is this component's owner, or its owner's owner, and so on.
  bool IsOwnedBy(const TComponent* AOwner) const;
  // The destructor's work: marks, tells the watchers, destroys what this component owns, leaves
  // the owner.
  void Teardown();
  // Tells the watchers that this component is going away and drops every watch link.
  void ReleaseFreeNotifications();
  // Works out, for the components that joined since the last time, whether they hear removals.
  void SortOutJoinedComponents();
  // Whether this component is to hear the removals its owner passes on: its class has a
  // Notification of its own, or it has components to pass them on to.
  bool NeedsRemovals() const { return FOwnNotification || !FComponents.Empty(); }
  // Puts AComponent, one of the components this one owns, into FRemovalListeners or takes it
  // out, as it now needs removals or not.
  void UpdateRemovalListener(TComponent* AComponent);
  // Whether the removals that Root passes on reach this component: it is Root, or it hears
  // them from its owner, who is reached.
  bool IsReachedByRemovalsOf(TComponent* Root);
  // The first of FRemovalListeners at Slot or after it.
  std::vector<TComponent*>::iterator ListenerAtOrAfter(std::size_t Slot);

  TComponent* FOwner = nullptr;
  // Owned: each is deleted by DestroyComponents and leaves this list itself when deleted.
  TComponentSequence FComponents;
  // The ones among FComponents that hear removals, in their order there: those whose class has
  // a Notification of its own, and those that own components (to whom they pass removals on).
  // The others would only pass a removal on to nobody, so they are not told at all, and
  // freeing many siblings stays linear.
  std::vector<TComponent*> FRemovalListeners;
  // Counts the changes of FRemovalListeners, so that passing a removal on notices them.
  std::size_t FRemovalListenerEdits = 0;
  // The named ones among FComponents, by their names in lower case (names are identifiers, so
  // that is the case folding of A to Z that the names are unique under).
  std::unordered_map<String, TComponent*> FComponentNames;
  // The ones among FComponents that hear of insertions.
  std::vector<TComponent*> FInsertListeners;
  bool FNotifyOnInsert = false;
  // Not owned: the components to tell when this one is destroyed, and the components whose
  // watcher lists hold this one. Each link is in both lists or in neither.
  std::vector<TComponent*> FFreeNotifies;
  std::vector<TComponent*> FWatched;
  // Set when the TComponent destructor begins: from then on no watch link is made.
  bool FDestructing = false;
  // This component's slot in its owner's FComponents.
  std::size_t FSlot = 0;
  // Whether the owner has worked out if this component hears removals: whether its class has a
  // Notification of its own (FOwnNotification) and, with that, whether it is among the owner's
  // FRemovalListeners (FHearsRemovals).
  bool FSortedOut = false;
  bool FOwnNotification = false;
  bool FHearsRemovals = false;
  String FName;
  Int64 FTag = 0;
  TComponentState FComponentState;
  TComponentStyle FComponentStyle;
};

}  // namespace rtl
