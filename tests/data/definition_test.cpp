// DefinitionCalled: which definition of a virtual operation an object runs, as the sort's fast
// path asks it of the dataset and its index list.
#include "core/data/wex_definition_internal.h"

#include <gtest/gtest.h>

namespace {

using namespace wex;

// Compares the definition of Compare an object runs now with the one noted while its base part was
// built. During TBase's constructor the object's dynamic type is still TBase, so FOwn holds
// TBase's own definition even in a descendant. RunsOwnCompare asks again once construction is
// over, when a replacement lower down shows up as a different address.
class TBase {
 public:
  TBase() : FOwn(DefinitionCalled(*this, &TBase::Compare)) {}
  virtual ~TBase() = default;
  virtual int Other() const { return 0; }
  virtual int Compare(int A, int B) const { return A - B; }
  bool RunsOwnCompare() const {
    // A null FOwn means definitions cannot be told apart; without this check two nulls would
    // compare equal and pass for a match.
    return FOwn != nullptr && DefinitionCalled(*this, &TBase::Compare) == FOwn;
  }

 private:
  const void* FOwn;
};

class TKeeps : public TBase {
 public:
  int Other() const override { return 1; }
};

class TReplaces : public TKeeps {
 public:
  int Compare(int A, int B) const override { return TKeeps::Compare(B, A); }
};

class TBelowReplaced : public TReplaces {};

TEST(DefinitionCalled, TellsAReplacedOperationFromTheClassOwn) {
  if (DefinitionCalled(TBase(), &TBase::Compare) == nullptr)
    GTEST_SKIP() << "the compiler's ABI does not tell definitions apart";
  struct TCase {
    const char* Name;
    const TBase& Object;
    bool Own;
  };
  const TBase base;
  const TKeeps keeps;
  const TReplaces replaces;
  const TBelowReplaced below;
  const TCase cases[] = {
      {"the class itself", base, true},
      {"a descendant replacing another operation", keeps, true},
      {"a descendant replacing it, calling the inherited one", replaces, false},
      {"a descendant of that one", below, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Object.RunsOwnCompare(), c.Own);
  }
}

}  // namespace
