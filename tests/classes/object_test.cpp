#include "rtl/classes/object.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/classes/collection.h"
#include "rtl/classes/component.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// A small class tree: a component branch with an abstract class in it, and a plain branch.
class TShapeBase : public TComponent {
  RTL_DECLARE_CLASS(TShapeBase, TComponent)

 public:
  using TComponent::TComponent;
  // Being pure virtual, this makes the class abstract, so its metaclass has nothing it could
  // construct and CanCreate answers false.
  virtual int Corners() const = 0;
};
RTL_IMPLEMENT_CLASS(TShapeBase)

class TTriangle : public TShapeBase {
  RTL_DECLARE_CLASS(TTriangle, TShapeBase)

 public:
  // The tag is a mark that can be read through a plain TComponent pointer, without a cast to this
  // class.
  explicit TTriangle(TComponent* AOwner) : TShapeBase(AOwner) { SetTag(3); }
  int Corners() const override { return 3; }
};
RTL_IMPLEMENT_CLASS(TTriangle)

class TPoint3 : public TPersistent {
  RTL_DECLARE_CLASS(TPoint3, TPersistent)

 public:
  // A default other than zero tells a properly constructed object from memory that was merely
  // cleared.
  int X = 7;
};
RTL_IMPLEMENT_CLASS(TPoint3)

// A class that keeps its parent's metaclass.
class TTriangleWithoutMetaClass : public TTriangle {
 public:
  using TTriangle::TTriangle;
};

TEST(MetaClass, NamesAndParents) {
  EXPECT_EQ(TTriangle::StaticClass()->ClassName(), "TTriangle");
  EXPECT_EQ(TTriangle::StaticClass()->ClassParent(), TShapeBase::StaticClass());
  EXPECT_EQ(TShapeBase::StaticClass()->ClassParent(), TComponent::StaticClass());
  EXPECT_EQ(TComponent::StaticClass()->ClassParent(), TPersistent::StaticClass());
  EXPECT_EQ(TPersistent::StaticClass()->ClassParent(), TObject::StaticClass());
  // The root class has no parent, so a walk up through ClassParent ends in null.
  EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
}

TEST(MetaClass, ObjectsReportTheirMostDerivedDeclaredClass) {
  TTriangle triangle(nullptr);
  // Asking through a base reference shows that the answer comes from the object and not from the
  // declared type of the variable.
  const TObject& asObject = triangle;
  EXPECT_EQ(asObject.ClassType(), TTriangle::StaticClass());
  EXPECT_EQ(asObject.ClassName(), "TTriangle");

  TTriangleWithoutMetaClass plain(nullptr);
  EXPECT_EQ(plain.ClassName(), "TTriangle");
}

TEST(MetaClass, InheritsFrom) {
  struct Case {
    TClass Class;
    TClass Ancestor;
    bool Expected;
  };
  // A class counts as its own ancestor, and the relation runs upwards only. TPoint3 and TComponent
  // share the parent TPersistent, yet neither inherits from the other. A null ancestor answers
  // false and is not an error.
  const Case cases[] = {
      {TTriangle::StaticClass(), TTriangle::StaticClass(), true},
      {TTriangle::StaticClass(), TShapeBase::StaticClass(), true},
      {TTriangle::StaticClass(), TObject::StaticClass(), true},
      {TShapeBase::StaticClass(), TTriangle::StaticClass(), false},
      {TPoint3::StaticClass(), TComponent::StaticClass(), false},
      {TObject::StaticClass(), TPersistent::StaticClass(), false},
      {TTriangle::StaticClass(), nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Class->InheritsFrom(c.Ancestor), c.Expected)
        << c.Class->ClassName() << " / " << (c.Ancestor ? c.Ancestor->ClassName() : "nil");
  }
}

TEST(MetaClass, IsTestIsFalseForNil) {
  TTriangle triangle(nullptr);
  TPoint3 point;
  EXPECT_TRUE(Is<TShapeBase>(&triangle));
  // The same question with the class as a run-time value instead of a template argument.
  EXPECT_TRUE(Is(&triangle, TComponent::StaticClass()));
  EXPECT_FALSE(Is<TComponent>(&point));
  // A null object is an instance of nothing, not even of the root class.
  EXPECT_FALSE(Is<TObject>(nullptr));
  EXPECT_FALSE(Is(&point, nullptr));
}

TEST(MetaClass, VirtualConstructorMakesTheMetaClassClassWithItsOwner) {
  TComponent owner(nullptr);
  TClass shapeClass = TTriangle::StaticClass();
  // The variable shapeClass decides at run time what is built; the static result type is only
  // TComponent. The object is not deleted here because it belongs to owner.
  TComponent* shape = shapeClass->Create(&owner);
  EXPECT_EQ(shape->ClassType(), shapeClass);
  EXPECT_EQ(shape->GetTag(), 3);  // TTriangle's own constructor ran
  EXPECT_EQ(static_cast<TShapeBase*>(shape)->Corners(), 3);
  EXPECT_EQ(shape->GetOwner(), &owner);
  EXPECT_EQ(owner.GetComponentCount(), 1);
}

TEST(MetaClass, PlainCreateMakesComponentsWithoutOwnerAndOtherClassesByDefault) {
  std::unique_ptr<TObject> shape(TTriangle::StaticClass()->Create());
  // ASSERT and not EXPECT, because the static_cast after it is valid only for an object of this
  // class.
  ASSERT_TRUE(Is<TTriangle>(shape.get()));
  EXPECT_EQ(static_cast<TComponent*>(shape.get())->GetOwner(), nullptr);

  std::unique_ptr<TObject> point(TPoint3::StaticClass()->Create());
  ASSERT_TRUE(Is<TPoint3>(point.get()));
  EXPECT_EQ(static_cast<TPoint3*>(point.get())->X, 7);
}

TEST(MetaClass, ClassesThatCannotBeCreated) {
  EXPECT_FALSE(TShapeBase::StaticClass()->CanCreate());
  EXPECT_THROW_MSG(TShapeBase::StaticClass()->Create(), EInvalidOperation,
                   "Cannot create an instance of class TShapeBase");
  // The form that takes an owner refuses an abstract class just as the plain one does, even when
  // the owner is null.
  EXPECT_THROW_MSG(TShapeBase::StaticClass()->Create(nullptr), EInvalidOperation,
                   "Cannot create an instance of class TShapeBase");
  // A collection needs its item class: there is no constructor the metaclass could call.
  EXPECT_THROW_MSG(TCollection::StaticClass()->Create(), EInvalidOperation,
                   "Cannot create an instance of class TCollection");
  TComponent owner(nullptr);
  // TPoint3 can be created without an owner, as the test above does, but only a component can have
  // one. The refused call must leave no entry in owner.
  EXPECT_THROW_MSG(TPoint3::StaticClass()->Create(&owner), EInvalidCast,
                   "TPoint3 is not a component class");
  EXPECT_EQ(owner.GetComponentCount(), 0);
}

// Class templates with a metaclass per instantiation: one over a component base, one with two
// class arguments over a plain base.
template <class Base>
class TOutlined : public Base {
  RTL_DECLARE_CLASS_TEMPLATE(TOutlined, Base, Base)

 public:
  using Base::Base;
};

template <class First, class Second>
class TPairOf : public TPersistent {
  RTL_DECLARE_CLASS_TEMPLATE(TPairOf, TPersistent, First, Second)
};

TEST(MetaClass, AnInstantiationOfAClassTemplateReportsItsArguments) {
  using TOutlinedTriangle = TOutlined<TTriangle>;
  EXPECT_EQ(TOutlinedTriangle::StaticClass()->ClassName(), "TOutlined<TTriangle>");
  EXPECT_EQ(TOutlinedTriangle::StaticClass()->ClassParent(), TTriangle::StaticClass());
  EXPECT_EQ((TPairOf<TTriangle, TPoint3>::StaticClass()->ClassName()),
            "TPairOf<TTriangle, TPoint3>");
  EXPECT_EQ((TOutlined<TOutlined<TTriangle>>::StaticClass()->ClassName()),
            "TOutlined<TOutlined<TTriangle>>");
  // Each instantiation is a class of its own.
  EXPECT_NE(TOutlined<TTriangle>::StaticClass(), TOutlined<TComponent>::StaticClass());

  TComponent owner(nullptr);
  TComponent* made = TOutlinedTriangle::StaticClass()->Create(&owner);
  EXPECT_EQ(made->ClassType(), TOutlinedTriangle::StaticClass());
  EXPECT_EQ(made->ClassName(), "TOutlined<TTriangle>");
  EXPECT_TRUE(Is<TTriangle>(made));
  EXPECT_EQ(made->GetTag(), 3);  // TTriangle's constructor ran
  EXPECT_EQ(owner.GetComponent(0), made);
}

namespace other {
// Another class of the same name as one above, for the registry's conflict rule.
class TTriangle : public TPersistent {
  // The class name leaves out the namespace, so this class and the one above both answer to
  // "TTriangle" while having different metaclasses.
  RTL_DECLARE_CLASS(TTriangle, TPersistent)
};
RTL_IMPLEMENT_CLASS(TTriangle)
}  // namespace other

// Each registry test leaves the registry as it found it.
class ClassRegistry : public ::testing::Test {
 protected:
  // A class left registered would break later tests: GetClass would find a name expected to be
  // unknown, and the other TTriangle could not be registered. Tests register only some of these
  // classes, so unregistering an absent one must do no harm.
  void TearDown() override {
    UnRegisterClass(TTriangle::StaticClass());
    UnRegisterClass(TPoint3::StaticClass());
    UnRegisterClass(other::TTriangle::StaticClass());
  }
};

TEST_F(ClassRegistry, FindsRegisteredClassesByNameIgnoringCase) {
  RegisterClasses({TTriangle::StaticClass(), TPoint3::StaticClass()});
  EXPECT_EQ(FindClass("TTriangle"), TTriangle::StaticClass());
  EXPECT_EQ(FindClass("ttriangle"), TTriangle::StaticClass());
  EXPECT_EQ(GetClass("TPOINT3"), TPoint3::StaticClass());
}

TEST_F(ClassRegistry, UnknownNames) {
  // GetClass answers null for an unknown or empty name, whereas FindClass throws.
  EXPECT_EQ(GetClass("TTriangle"), nullptr);
  EXPECT_EQ(GetClass(""), nullptr);
  EXPECT_THROW_MSG(FindClass("TNoSuchClass"), EClassNotFound, "Class TNoSuchClass not found");
}

TEST_F(ClassRegistry, RegisteringAgainIsHarmlessButANameHoldsOneClass) {
  RegisterClass(TTriangle::StaticClass());
  RegisterClass(TTriangle::StaticClass());
  // The name alone does not make the conflict, since the repeated call above used the same name
  // and passed; a different metaclass does. After the refusal the first class still holds the
  // name.
  EXPECT_THROW_MSG(RegisterClass(other::TTriangle::StaticClass()), EFilerError,
                   "A class named TTriangle already exists");
  EXPECT_EQ(FindClass("TTriangle"), TTriangle::StaticClass());
}

TEST_F(ClassRegistry, UnRegisterForgetsOnlyThatClass) {
  RegisterClass(TTriangle::StaticClass());
  UnRegisterClass(other::TTriangle::StaticClass());  // same name, another class: kept
  EXPECT_EQ(GetClass("TTriangle"), TTriangle::StaticClass());
  UnRegisterClass(TTriangle::StaticClass());
  EXPECT_EQ(GetClass("TTriangle"), nullptr);
  RegisterClass(other::TTriangle::StaticClass());  // the name is free again
  EXPECT_EQ(GetClass("TTriangle"), other::TTriangle::StaticClass());
}

TEST_F(ClassRegistry, RegistrationObjectKeepsTheClassWhileItLives) {
  {
    // The destructor unregisters the class when the block ends, so the same lookup gives null
    // afterwards.
    TClassRegistration registration(TPoint3::StaticClass());
    EXPECT_EQ(GetClass("TPoint3"), TPoint3::StaticClass());
  }
  EXPECT_EQ(GetClass("TPoint3"), nullptr);
}

TEST_F(ClassRegistry, FoundClassCreatesThroughTheVirtualConstructor) {
  RegisterClass(TTriangle::StaticClass());
  TComponent form(nullptr);
  // The result can be used without a null check because FindClass throws for an unknown name. The
  // new component enters form as its first entry, at index 0.
  TComponent* shape = FindClass("TTriangle")->Create(&form);
  EXPECT_TRUE(Is<TTriangle>(shape));
  EXPECT_EQ(form.GetComponent(0), shape);
}

}  // namespace
