#include "rtl/system/format_settings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace rtl {
namespace {

using TVariables = std::vector<std::pair<const char*, const char*>>;

// Gives the locale variables of the environment the values of one test (all others unset) and
// puts the old ones back afterwards.
class TLocaleEnvironment {
 public:
  // Saves all four variables before setting any, so the destructor can restore the full state.
  // Values should name only these four, since a variable outside the list would stay changed after
  // the test.
  explicit TLocaleEnvironment(const TVariables& Values) {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
      const char* value = std::getenv(name);
      // The value is copied into a string before unsetenv, because the pointer from getenv may no
      // longer be valid after the environment changes. The name can stay a bare pointer, as it
      // points to a string literal.
      FSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    // The last argument makes setenv overwrite an existing value.
    for (const auto& [name, value] : Values) ::setenv(name, value, 1);
  }
  ~TLocaleEnvironment() {
    for (const auto& [name, value] : FSaved) {
      // An empty optional means the variable was unset, which differs from one set to an empty
      // string, so it is removed again rather than set to "".
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  // A copy would restore the same saved values a second time, possibly over those of a later
  // guard.
  TLocaleEnvironment(const TLocaleEnvironment&) = delete;
  TLocaleEnvironment& operator=(const TLocaleEnvironment&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};

// Tries to load the locale with all its categories and frees it at once. newlocale returns a zero
// handle when the name cannot be loaded, and it leaves the current locale of the process alone.
bool IsInstalled(const char* Name) {
  const locale_t locale = newlocale(LC_ALL_MASK, Name, static_cast<locale_t>(0));
  if (!locale) return false;
  freelocale(locale);
  return true;
}

TEST(FormatSettings, InvariantValues) {
  const TFormatSettings invariant = TFormatSettings::Invariant();
  EXPECT_EQ(invariant, TFormatSettings());
  EXPECT_EQ(invariant.DecimalSeparator, u'.');
  EXPECT_EQ(invariant.ThousandSeparator, u',');
  EXPECT_EQ(invariant.ShortDateFormat, "yyyy/mm/dd");
  EXPECT_EQ(invariant.DateSeparator, u'-');
  EXPECT_EQ(invariant.LongTimeFormat, "hh:nn:ss");
  // Month and day names count from zero, with January and Sunday first, so index 11 is December.
  EXPECT_EQ(invariant.LongMonthNames[11], "December");
  EXPECT_EQ(invariant.ShortDayNames[0], "Sun");
}

TEST(FormatSettings, TheCLocaleKeepsTheInvariantValues) {
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    if (!IsInstalled(name)) continue;
    EXPECT_EQ(TFormatSettings::FromLocale(name), TFormatSettings::Invariant());
  }
}

// A locale asked for by name must exist: the caller gets an exception with the name in it, unlike
// the environment form, which falls back without raising.
TEST(FormatSettings, UnknownLocaleNameIsAnError) {
  EXPECT_THROW_MSG(TFormatSettings::FromLocale("xx_NOWHERE.UTF-8"), EConvertError,
                   "Unknown locale 'xx_NOWHERE.UTF-8'");
  EXPECT_THROW_MSG(TFormatSettings::FromLocale("C.bogus"), EConvertError,
                   "Unknown locale 'C.bogus'");
}

// The process-wide settings are made from the environment while an exception message may be
// in the making, so a broken environment must fall back rather than raise.
TEST(FormatSettings, EnvironmentWithoutAUsableLocaleGivesTheInvariantValues) {
  const std::vector<TVariables> environments = {
      {},
      {{"LANG", "C"}},
      {{"LC_ALL", "POSIX"}},
      {{"LC_ALL", "xx_NOWHERE.UTF-8"}},
      {{"LANG", "xx_NOWHERE"}, {"LC_NUMERIC", "C"}},
  };
  // The guard is made anew for each set, so no variable leaks from one case into the next. The
  // last set mixes a usable number category with an unknown LANG, and still ends in the invariant
  // values.
  for (const auto& values : environments) {
    TLocaleEnvironment environment(values);
    EXPECT_EQ(TFormatSettings::FromLocale(), TFormatSettings::Invariant());
  }
}

// What these locales give, as the C library on this system describes them. Each case runs only
// where its locale is installed.
struct TLocaleCase {
  const char* Name;
  // Separators are single UTF-16 units, so U+202F fits in one, while the patterns and names below
  // are UTF-8 text.
  WideChar Decimal, Thousand, List, DateSeparator, TimeSeparator;
  const char* ShortDate;
  const char* LongTime;
  const char* ShortTime;
  const char* AM;
  const char* March;
  const char* ShortSunday;
};

const TLocaleCase LocaleCases[] = {
    {"de_DE.UTF-8", u',', u'.', u';', u'.', u':', "dd/mm/yyyy", "hh:nn:ss", "hh:nn", "AM",
     "M\xC3\xA4rz", "So"},
    // The same locale in ISO 8859-1: its names arrive as UTF-8 all the same.
    {"de_DE", u',', u'.', u';', u'.', u':', "dd/mm/yyyy", "hh:nn:ss", "hh:nn", "AM", "M\xC3\xA4rz",
     "So"},
    {"en_US.UTF-8", u'.', u',', u',', u'/', u':', "mm/dd/yyyy", "hh:nn:ss ampm", "hh:nn ampm", "AM",
     "March", "Sun"},
    // A thousand separator outside ASCII: U+202F, the narrow no-break space.
    {"fr_FR.UTF-8", u',', u'\u202F', u';', u'/', u':', "dd/mm/yyyy", "hh:nn:ss", "hh:nn", "AM",
     "mars", "dim."},
    // Literal text in the patterns, quoted; no date separator of one character.
    {"ja_JP.UTF-8", u'.', u',', u',', u'-', u':',
     "yyyy\"\xE5\xB9\xB4\"mm\"\xE6\x9C\x88\"dd\"\xE6\x97\xA5\"",
     "hh\"\xE6\x99\x82\"nn\"\xE5\x88\x86\"ss\"\xE7\xA7\x92\"",
     "hh\"\xE6\x99\x82\"nn\"\xE5\x88\x86\"", "\xE5\x8D\x88\xE5\x89\x8D", "3\xE6\x9C\x88",
     "\xE6\x97\xA5"},
};

TEST(FormatSettings, FromLocaleReadsTheLocaleConventions) {
  int installed = 0;
  for (const TLocaleCase& c : LocaleCases) {
    if (!IsInstalled(c.Name)) continue;
    ++installed;
    SCOPED_TRACE(c.Name);
    const TFormatSettings settings = TFormatSettings::FromLocale(c.Name);
    EXPECT_EQ(settings.DecimalSeparator, c.Decimal);
    EXPECT_EQ(settings.ThousandSeparator, c.Thousand);
    EXPECT_EQ(settings.ListSeparator, c.List);
    EXPECT_EQ(settings.DateSeparator, c.DateSeparator);
    EXPECT_EQ(settings.TimeSeparator, c.TimeSeparator);
    EXPECT_EQ(settings.ShortDateFormat, c.ShortDate);
    EXPECT_EQ(settings.LongTimeFormat, c.LongTime);
    EXPECT_EQ(settings.ShortTimeFormat, c.ShortTime);
    EXPECT_EQ(settings.TimeAMString, c.AM);
    EXPECT_EQ(settings.LongMonthNames[2], c.March);
    EXPECT_EQ(settings.ShortDayNames[0], c.ShortSunday);
    // No long date format in a locale: the invariant one stays.
    EXPECT_EQ(settings.LongDateFormat, TFormatSettings().LongDateFormat);

    // With LANG as the only variable set, each category falls back to it, so the unnamed call must
    // give the same settings as the named one.
    TLocaleEnvironment environment(TVariables{{"LANG", c.Name}});
    EXPECT_EQ(TFormatSettings::FromLocale(), settings);
  }
  // Without this the test would pass on a system where it had checked nothing.
  if (installed == 0) GTEST_SKIP() << "none of the locales of this test is installed";
}

// Numbers and dates follow their own categories of the environment.
TEST(FormatSettings, FromLocaleReadsEachCategoryOnItsOwn) {
  const char* name = nullptr;
  for (const TLocaleCase& c : LocaleCases) {
    // The decimal separator must differ from the invariant point, or the checks below could not
    // tell which locale the numbers came from.
    if (c.Decimal != u'.' && IsInstalled(c.Name)) {
      name = c.Name;
      break;
    }
  }
  if (!name) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const TFormatSettings local = TFormatSettings::FromLocale(name);
  const TFormatSettings invariant = TFormatSettings::Invariant();

  // LC_NUMERIC takes precedence over LANG for numbers, while dates still follow LANG and stay
  // invariant.
  TLocaleEnvironment numbersOnly(TVariables{{"LANG", "C"}, {"LC_NUMERIC", name}});
  const TFormatSettings numbers = TFormatSettings::FromLocale();
  EXPECT_EQ(numbers.DecimalSeparator, local.DecimalSeparator);
  EXPECT_EQ(numbers.ShortDateFormat, invariant.ShortDateFormat);
  EXPECT_EQ(numbers.LongMonthNames, invariant.LongMonthNames);

  // This guard first clears what numbersOnly set, so LC_NUMERIC is unset again here. Guards are
  // destroyed in reverse order, each restoring the state it found, which ends with the original
  // environment.
  TLocaleEnvironment datesOnly(TVariables{{"LC_TIME", name}});
  const TFormatSettings dates = TFormatSettings::FromLocale();
  EXPECT_EQ(dates.DecimalSeparator, invariant.DecimalSeparator);
  EXPECT_EQ(dates.ShortDateFormat, local.ShortDateFormat);
  EXPECT_EQ(dates.LongMonthNames, local.LongMonthNames);

  // LC_ALL outranks the single categories, so both local values must be ignored.
  TLocaleEnvironment overridden(
      TVariables{{"LC_ALL", "C"}, {"LC_NUMERIC", name}, {"LC_TIME", name}});
  EXPECT_EQ(TFormatSettings::FromLocale(), invariant);
}

TEST(FormatSettings, AGuardsChangesAreSeenByItsOwnThreadAlone) {
  const TFormatSettings before = FormatSettings();
  TFormatSettingsGuard outer;
  FormatSettings().DecimalSeparator = u',';
  {
    TFormatSettingsGuard inner;  // starts from the outer guard's settings
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    FormatSettings().DecimalSeparator = u'#';
  }
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
  // Another thread sees the process-wide settings, and its own guard is as private.
  TFormatSettings seen;
  std::thread other([&] {
    seen = FormatSettings();
    TFormatSettingsGuard own;
    FormatSettings().DecimalSeparator = u'!';
  });
  other.join();
  EXPECT_EQ(seen, before);
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
}

TEST(FormatSettings, GuardRestoresTheProcessWideSettings) {
  const TFormatSettings before = FormatSettings();
  try {
    TFormatSettingsGuard keep;
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ShortDateFormat = "dd.mm.yyyy";
    // Leaving by an exception shows that the guard's destructor does the restoring; it has already
    // run when the handler is entered.
    throw EAbort("leaving");
  } catch (const EAbort&) {
  }
  EXPECT_EQ(FormatSettings(), before);
}

}  // namespace
}  // namespace rtl
