/*
 * Binds events to published methods by name, fires them and reads the bindings back. SetMethodProp
 * looks the name up in the class of the root object, compares the method's signature with the
 * event's, and assigns the handler when they agree. GetMethodProp then gives the object and the
 * method name. TForm2 inherits handlers from TForm1, which shows that the search reaches
 * ancestors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

using TCountEvent = TEvent<void(TComponent* Sender, Integer& Count)>;

// A form whose handlers a form file binds by name.
class TForm1 : public TComponent {
  RTL_DECLARE_CLASS(TForm1, TComponent)

 public:
  using TComponent::TComponent;
  // Keeps the sender, so a test can tell that the event reached this very object.
  void ListChanged(TObject* Sender) { Heard.push_back(Sender); }
  // Writes through the reference: the caller sees 7 only if no copy of the argument was made on
  // the way.
  void Counted(TComponent*, Integer& Count) { Count = 7; }

  std::vector<TObject*> Heard;
};

class TForm2 : public TForm1 {
  RTL_DECLARE_CLASS(TForm2, TForm1)

 public:
  using TForm1::TForm1;
  void Refreshed(TObject*) {}
};

class TCounter : public TComponent {
  RTL_DECLARE_CLASS(TCounter, TComponent)

 public:
  using TComponent::TComponent;
  TCountEvent FOnCount;
};

RTL_IMPLEMENT_CLASS(TForm1)
RTL_IMPLEMENT_CLASS(TForm2)
RTL_IMPLEMENT_CLASS(TCounter)

RTL_PUBLISHED(TForm1) {
  // The signature comes from the member pointer, so a later binding can be checked against the
  // type of the event.
  P.Method("ListChanged", &TForm1::ListChanged);
  P.Method("Counted", &TForm1::Counted);
}

RTL_PUBLISHED(TForm2) { P.Method("Refreshed", &TForm2::Refreshed); }

RTL_PUBLISHED(TCounter) { P.Property("OnCount", &TCounter::FOnCount, &TCounter::FOnCount); }

class Events : public ::testing::Test {
 protected:
  // The components get no owner because they are members of the fixture and end with it.
  Events() : FForm(nullptr), FCounter(nullptr) {}

  TForm2 FForm;
  TCounter FCounter;
  TSample FSample;
};

TEST_F(Events, FindsPublishedMethodsInTheClassAndItsAncestors) {
  // The search starts at TForm2 and finds the method in its parent. The result keeps the spelling
  // and the class of the publication, not those of the request.
  PMethodInfo changed = FindPublishedMethod(TForm2::StaticClass(), "listchanged");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->Name(), "ListChanged");
  EXPECT_EQ(changed->OwnerClass(), TForm1::StaticClass());
  EXPECT_EQ(changed->Signature(), TypeInfo<TNotifyEvent>());
  EXPECT_EQ(FindPublishedMethod(TForm2::StaticClass(), "Counted")->Signature(),
            TypeInfo<TCountEvent>());
  EXPECT_NE(FindPublishedMethod(TForm2::StaticClass(), "Refreshed"), nullptr);
  // The search does not go down to descendants, and a null class gives null rather than an
  // exception.
  EXPECT_EQ(FindPublishedMethod(TForm1::StaticClass(), "Refreshed"), nullptr);
  EXPECT_EQ(FindPublishedMethod(nullptr, "Refreshed"), nullptr);
}

TEST_F(Events, BindsAnEventToAMethodOfTheRootByName) {
  SetMethodProp(&FSample, "OnChange", &FForm, "ListChanged");
  ASSERT_TRUE(FSample.GetOnChange());
  FSample.GetOnChange()(&FSample);
  EXPECT_EQ(FForm.Heard, std::vector<TObject*>{&FSample});

  // The name is kept beside the object, so a binding can be written out again as text.
  const TMethod bound = GetMethodProp(&FSample, FindPropInfo(&FSample, "OnChange"));
  EXPECT_TRUE(bound.Assigned);
  EXPECT_EQ(bound.Data, &FForm);
  EXPECT_EQ(bound.Name, "ListChanged");
  EXPECT_EQ(FSample.GetOnChange().GetMethodName(), "ListChanged");
}

TEST_F(Events, PassesReferenceArgumentsThroughABoundHandler) {
  SetMethodProp(&FCounter, "OnCount", &FForm, "Counted");
  Integer count = 0;
  FCounter.FOnCount(&FCounter, count);
  EXPECT_EQ(count, 7);
}

TEST_F(Events, RefusesAMethodOfAnotherSignatureAndKeepsTheEvent) {
  SetMethodProp(&FSample, "OnChange", &FForm, "ListChanged");
  // The signature check comes before the assignment, so the earlier handler survives. The message
  // names TForm1, the class that publishes the method, although the root is a TForm2.
  EXPECT_THROW_MSG(SetMethodProp(&FSample, "OnChange", &FForm, "Counted"), EPropertyConvertError,
                   "Method 'Counted' of class TForm1 is a procedure(TComponent, var Integer) of "
                   "object; event 'OnChange' needs a procedure(TObject) of object");
  EXPECT_EQ(FSample.GetOnChange().GetMethodName(), "ListChanged");
  EXPECT_THROW_MSG(SetMethodProp(&FCounter, "OnCount", &FForm, "ListChanged"),
                   EPropertyConvertError,
                   "Method 'ListChanged' of class TForm1 is a procedure(TObject) of object; event "
                   "'OnCount' needs a procedure(TComponent, var Integer) of object");
}

TEST_F(Events, RefusesAMethodTheRootDoesNotPublish) {
  EXPECT_THROW_MSG(SetMethodProp(&FSample, "OnChange", &FForm, "Closed"), EPropertyError,
                   "Class TForm2 has no published method 'Closed'");
  // A nil root is refused when a method name is given; with an empty name it is accepted and
  // clears the event.
  EXPECT_THROW_MSG(SetMethodProp(&FSample, "OnChange", nullptr, "ListChanged"), EPropertyError,
                   "Event 'OnChange' cannot be bound to method 'ListChanged' of nil");
  EXPECT_FALSE(FSample.GetOnChange());
}

TEST_F(Events, AnEmptyNameClearsTheEvent) {
  SetMethodProp(&FSample, "OnChange", &FForm, "ListChanged");
  SetMethodProp(&FSample, "OnChange", nullptr, "");
  EXPECT_FALSE(FSample.GetOnChange());
  EXPECT_FALSE(GetMethodProp(&FSample, FindPropInfo(&FSample, "OnChange")).Assigned);
}

TEST_F(Events, AHandlerAssignedInCodeHasNoMethodName) {
  SetMethodProp(&FSample, "OnChange", &FForm, "ListChanged");
  // A lambda belongs to no published method. Assigning it must also drop the old binding, or the
  // event would still report "ListChanged" for a handler that no longer runs.
  FSample.SetOnChange([](TObject*) {});
  const TMethod assigned = GetMethodProp(&FSample, FindPropInfo(&FSample, "OnChange"));
  EXPECT_TRUE(assigned.Assigned);
  EXPECT_EQ(assigned.Data, nullptr);
  EXPECT_EQ(assigned.Name, "");
}

}  // namespace
}  // namespace typinfo_test
