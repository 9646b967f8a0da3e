/*
 * Checks how typed text becomes a place and how places are listed and named. Most tests build
 * small tables with Record, turn them into a PlaceBook with BuildPlaceBook and then query it
 * through ResolvePlace, FindPlaces or OtherTableNote; the last one converts between coordinates
 * and locators. Two signs of longitude meet here: records and Location count west as positive,
 * while typed text, EastLongitude and the printed lists count east as positive. Failed lookups
 * throw UsageError, whose message and detail lines are compared exactly.
 */
#include "questions/Places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questions/UsageError.h"

namespace wavco {
namespace {

// A data-file record: the name in 30 characters, latitude and longitude (west positive) in 4.
std::string Record(std::string name, const std::string& latitude, const std::string& longitude) {
  // resize both pads a short name and cuts a long one, so the numbers start at column 30 either
  // way. Each number must fit in four characters, because 4 - size() is unsigned and would wrap
  // around for a longer one.
  name.resize(30, ' ');
  // The numbers are aligned to the right of their fields: "117" becomes " 117". A record is 38
  // characters long.
  return name + std::string(4 - latitude.size(), ' ') + latitude +
         std::string(4 - longitude.size(), ' ') + longitude;
}

// A few places that share names and beginnings the way the shipped tables do: TOKYO as a city
// and in a programmed path file, prefixes shared by several cities, a state and a nation of
// one name at different places.
PlaceBook SmallBook() {
  DataTables tables;
  // "ZZZZ" is the end record. AFTER END stands behind it on purpose, so that a test below can
  // check that it is not found.
  tables.cities.records = {
      Record("TOKYO", "35.7", "-140"),       Record("SAN ANTONIO TX", "29.4", "98.5"),
      Record("SAN DIEGO CA", "32.7", "117"), Record("ST. JOHN'S NL", "47.6", "52.7"),
      Record("LONDON", "51.5", "0.1"),       "ZZZZ",
      Record("AFTER END", "1", "1")};
  tables.states.records = {Record("GEORGIA", "33.7", "84.4"), "ZZZZ"};
  tables.nations.records = {Record("GEORGIA", "41.7", "-45"), Record("JAPAN", "35.7", "-140"),
                            "ZZZZ"};
  // The index counts from 0 and the prefix from 1: programmed[0] is reached as file1: and
  // programmed[2] as file3:. TOKYO and LONDON have slightly different coordinates here than in the
  // cities, which lets the tests tell which record was taken.
  tables.programmed[0].records = {Record("TOKYO", "36", "-140"),
                                  Record("MY FRIEND JOE", "10", "20"), "ZZZZ"};
  tables.programmed[2].records = {Record("LONDON", "52.1", "0"), "ZZZZ"};
  return BuildPlaceBook(tables);
}

// The trailing blanks are deliberate: the resolved name is expected without them. The longitude
// 98.5 is west, so the expected east longitude is -98.5.
const Location Home{"HOMETOWN, ST   ", 29.375f, 98.5f};

// One accepted text with the place it must give. The name is the normalised one, not the text as
// typed, and the longitude has the opposite sign to that in Record.
struct FormCase {
  const char* text;
  PlaceSource source;
  const char* name;
  float latitude;       // north positive
  float eastLongitude;  // east positive
};

TEST(ResolvePlace, FormsAndTheirCoordinates) {
  // Different spellings of one position must give one name, such as "39.74,-104.99" for the forms
  // with signs, letters and blanks. 180 west stays -180 and is not folded onto 180. For the
  // locator DM79lr the longitude is -180 + 3*20 + 7*2 + 11/12, and half a subsquare more, 1/24,
  // gives the centre -105.0417. TOKYO is an exact name in two tables, and the city wins over the
  // programmed file.
  const FormCase cases[] = {
      {"39.74,-104.99", PlaceSource::Coordinates, "39.74,-104.99", 39.74f, -104.99f},
      {" 39.74 , -104.99 ", PlaceSource::Coordinates, "39.74,-104.99", 39.74f, -104.99f},
      {"39.74N,104.99W", PlaceSource::Coordinates, "39.74,-104.99", 39.74f, -104.99f},
      {"39.74n 104.99w", PlaceSource::Coordinates, "39.74,-104.99", 39.74f, -104.99f},
      {"33.9S 151.2E", PlaceSource::Coordinates, "-33.9,151.2", -33.9f, 151.2f},
      {"-90,180", PlaceSource::Coordinates, "-90,180", -90, 180},
      {"90N 180W", PlaceSource::Coordinates, "90,-180", 90, -180},
      {".5,-.25", PlaceSource::Coordinates, "0.5,-0.25", 0.5f, -0.25f},
      {"0,0", PlaceSource::Coordinates, "0,0", 0, 0},
      {"0.00001,-10", PlaceSource::Coordinates, "0.00001,-10", 0.00001f, -10},
      // Locators: the centre of the square, from the south-west corner of the world.
      {"AA00", PlaceSource::Locator, "AA00", -89.5f, -179},
      {"RR99", PlaceSource::Locator, "RR99", 89.5f, 179},
      {"RR99xx", PlaceSource::Locator, "RR99xx", 89.979164f, 179.95834f},
      {"aa00aa", PlaceSource::Locator, "AA00aa", -89.979164f, -179.95834f},
      {"DM79lr", PlaceSource::Locator, "DM79lr", 39.729168f, -105.041664f},
      {"DM79LR42", PlaceSource::Locator, "DM79lr42", 39.71875f, -105.04584f},
      {"JO22", PlaceSource::Locator, "JO22", 52.5f, 5},
      {"home", PlaceSource::Home, "HOMETOWN, ST", 29.375f, -98.5f},
      {"HOME", PlaceSource::Home, "HOMETOWN, ST", 29.375f, -98.5f},
      // Names: exact, then a unique prefix, then a unique part, without regard to case, blanks
      // and punctuation; the tables before the programmed path files at each step.
      {"tokyo", PlaceSource::City, "TOKYO", 35.7f, 140},
      {"file1:Tokyo", PlaceSource::ProgrammedFile, "TOKYO", 36, 140},
      {"San Antonio, TX", PlaceSource::City, "SAN ANTONIO TX", 29.4f, -98.5f},
      {"sanantoniotx", PlaceSource::City, "SAN ANTONIO TX", 29.4f, -98.5f},
      {"st johns", PlaceSource::City, "ST. JOHN'S NL", 47.6f, -52.7f},
      {"san a", PlaceSource::City, "SAN ANTONIO TX", 29.4f, -98.5f},
      {"diego", PlaceSource::City, "SAN DIEGO CA", 32.7f, -117},
      {"JAP", PlaceSource::Nation, "JAPAN", 35.7f, 140},
      {"state:georgia", PlaceSource::State, "GEORGIA", 33.7f, -84.4f},
      {"NATION: Georgia", PlaceSource::Nation, "GEORGIA", 41.7f, 45},
      {"joe", PlaceSource::ProgrammedFile, "MY FRIEND JOE", 10, -20},
      {"london", PlaceSource::City, "LONDON", 51.5f, -0.1f},
      {"file3:london", PlaceSource::ProgrammedFile, "LONDON", 52.1f, 0},
  };
  const PlaceBook book = SmallBook();
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.text);
    const Place place = ResolvePlace(c.text, book, Home);
    EXPECT_EQ(place.source, c.source);
    EXPECT_EQ(place.name, c.name);
    // Locator centres are computed, so a few units in the last place are allowed here; the sign
    // relation below must hold exactly.
    EXPECT_FLOAT_EQ(place.location.latitude, c.latitude);
    EXPECT_FLOAT_EQ(EastLongitude(place), c.eastLongitude);
    // The model's longitude is west positive.
    EXPECT_EQ(place.location.longitude, -EastLongitude(place));
  }
}

TEST(ResolvePlace, TypedDegreesKeepTheValueTheClassicEntryReads) {
  // The same digits as a point-to-point entry gives: 104.99 west is exactly -(-104.99).
  const Place place = ResolvePlace("39.74,-104.99", SmallBook(), Home);
  // Compared exactly, unlike the table above. Changing the sign of a float loses nothing, but
  // shifting the longitude by 180 or 360 degrees and back could change its last digits.
  EXPECT_EQ(place.location.latitude, 39.74f);
  EXPECT_EQ(place.location.longitude, 104.99f);
}

// A refused text with its message and the lines that follow it. Empty details mean that no further
// lines may come.
struct ErrorCase {
  const char* text;
  const char* message;
  std::vector<std::string> details;
};

// This line ends the details when nothing matches. When several places match, the details hold the
// places without it.
constexpr const char* SearchHint = "  to search the tables: wavco places PART-OF-THE-NAME";

TEST(ResolvePlace, MistakesAreUsageErrorsWithTheirMessages) {
  // GEORGIA is an exact name in two main tables, so neither wins, unlike TOKYO, which a city and a
  // programmed file share. "home" is a keyword only without a table prefix: "city:home" is looked
  // up as a name. TOKIO is one edit away from TOKYO, so both records of that name are offered. The
  // listed coordinates are north and east positive, as a user would type them: the record's -140
  // is shown as 140.
  const ErrorCase cases[] = {
      {"", "an empty place", {}},
      {"91,0", "bad place \"91,0\": the latitude 91 is outside -90 to 90", {}},
      {"0,180.5", "bad place \"0,180.5\": the longitude 180.5 is outside -180 to 180", {}},
      {"90.0001S 0E", "bad place \"90.0001S 0E\": the latitude 90.0001 is outside -90 to 90", {}},
      {"-39.74N,104.99W",
       "bad place \"-39.74N,104.99W\": a signed latitude cannot also take a hemisphere letter",
       {}},
      {"39.74E,104.99W", "bad place \"39.74E,104.99W\": the latitude takes N or S, not E", {}},
      {"39.74N,104.99N", "bad place \"39.74N,104.99N\": the longitude takes E or W, not N", {}},
      {"39.74", "bad place \"39.74\": decimal degrees are LAT,LON (north and east positive)", {}},
      {"1.2.3,4", "bad place \"1.2.3,4\": \"1.2.3\" is not a decimal latitude", {}},
      {"10,", "bad place \"10,\": \"\" is not a decimal longitude", {}},
      {"SS00", "bad locator \"SS00\": its field letters run A to R", {}},
      {"AA00yy", "bad locator \"AA00yy\": its subsquare letters run A to X", {}},
      {"town:london",
       "unknown table prefix \"town:\" (city:, state:, nation: or file1: to file5:)",
       {}},
      {"file6:x",
       "unknown table prefix \"file6:\" (city:, state:, nation: or file1: to file5:)",
       {}},
      {"city:", "bad place \"city:\": no name to look up", {}},
      {"city:home", "no place in the tables matches \"city:home\"", {SearchHint}},
      {"XYZZY", "no place in the tables matches \"XYZZY\"", {SearchHint}},
      {"TOKIO",
       "no place in the tables matches \"TOKIO\"; the nearest:",
       {"  city:TOKYO                             35.7,140",
        "  file1:TOKYO                            36,140", SearchHint}},
      {"san",
       "\"san\" matches 2 places; pick one by its table prefix or coordinates:",
       {"  city:SAN ANTONIO TX                    29.4,-98.5",
        "  city:SAN DIEGO CA                      32.7,-117"}},
      {"georgia",
       "\"georgia\" matches 2 places; pick one by its table prefix or coordinates:",
       {"  state:GEORGIA                          33.7,-84.4",
        "  nation:GEORGIA                         41.7,45"}},
      {"file1:o",
       "\"file1:o\" matches 2 places; pick one by its table prefix or coordinates:",
       {"  file1:TOKYO                            36,140",
        "  file1:MY FRIEND JOE                    10,-20"}},
  };
  const PlaceBook book = SmallBook();
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ResolvePlace(c.text, book, Home);
      // ADD_FAILURE records the failure and lets the loop go on, so one accepted mistake does not
      // hide the cases after it.
      ADD_FAILURE() << "no error";
    } catch (const UsageError& error) {
      // At least one side must be a std::string, since EXPECT_EQ on two char pointers compares
      // addresses and not text.
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.Details(), c.details);
    }
  }
}

// A name that matches nothing is offered the names within max(2, a third of its length) edits,
// both ends of that bound included.
TEST(ResolvePlace, NearestNamesReachExactlyTheAllowedEdits) {
  DataTables tables;
  // The two names differ by seven characters in length, which is more than the edits allowed for
  // any query below, so a query can be near at most one of them.
  tables.cities.records = {Record("ABCDEFGHIJKL", "1", "1"), Record("TOKYO", "2", "2"), "ZZZZ"};
  const PlaceBook book = BuildPlaceBook(tables);
  struct NearCase {
    const char* text;
    std::size_t nearest;  // the names offered
  };
  // A third of five characters is 1 in whole numbers, so for the TOKYO cases the minimum of 2 sets
  // the bound. In the first case eight letters agree and four are replaced, exactly the 12 / 3
  // allowed.
  const NearCase cases[] = {
      {"ABCDEFGHWXYZ", 1},     // 12 characters: 4 edits allowed, 4 made
      {"ABCDEFGVWXYZ", 0},     // 5 made
      {"ABCDEFGHIJKLMNO", 1},  // 15 characters: 5 allowed, 3 made
      {"TOXXO", 1},            // 5 characters: at least 2 allowed, 2 made
      {"TXXXO", 0},            // 3 made
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ResolvePlace(c.text, book, Home);
      ADD_FAILURE() << "no error";
    } catch (const UsageError& error) {
      // A query with no near name still has one detail line, the hint, so 0 names means a size of
      // 1.
      EXPECT_EQ(error.Details().size(), c.nearest + 1);  // the names, then the search hint
    }
  }
}

TEST(OtherTableNote, SaysWhichTableANameWasTakenFrom) {
  // A note is due when an exact name in one table hides longer names that begin with the same text
  // in another. For "mexico" the nation is taken, MEXICO CITY is named and MEXICO STATE is the "1
  // more"; NEW MEXICO only contains the word and is not counted. "JAP" is itself a prefix with a
  // single match, so it hides nothing. The quoted query loses its outer blanks but keeps its case.
  const struct {
    const char* text;
    const char* note;  // "" for none
  } cases[] = {
      {"washington",
       "\"washington\" is the state WASHINGTON; for the city WASHINGTON DC, give "
       "'city:WASHINGTON DC'"},
      {" Washington ",
       "\"Washington\" is the state WASHINGTON; for the city WASHINGTON DC, give "
       "'city:WASHINGTON DC'"},
      // A table prefix says which was meant; the programmed files are not another table.
      {"mexico",
       "\"mexico\" is the nation MEXICO; for the city MEXICO CITY, give 'city:MEXICO CITY' (1 "
       "more: wavco places 'mexico')"},
      {"state:washington", ""},
      {"washington dc", ""},
      {"tokyo", ""},
      {"JAP", ""},
      {"47,-123", ""},
      {"home", ""},
  };
  DataTables tables;
  tables.cities.records = {Record("TOKYO", "35.7", "-140"), Record("WASHINGTON DC", "38.9", "77"),
                           Record("MEXICO CITY", "19.4", "99.1"), "ZZZZ"};
  tables.states.records = {Record("WASHINGTON", "47", "123"), Record("NEW MEXICO", "35", "106"),
                           Record("MEXICO STATE", "19", "99"), "ZZZZ"};
  tables.nations.records = {Record("JAPAN", "35.7", "-140"), Record("MEXICO", "19.4", "99.1"),
                            "ZZZZ"};
  tables.programmed[0].records = {Record("TOKYO", "36", "-140"), "ZZZZ"};
  const PlaceBook book = BuildPlaceBook(tables);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The place must come from resolving the same text in the same book, since the note compares
    // what was taken with what else the text could have meant.
    const std::optional<std::string> note =
        OtherTableNote(c.text, ResolvePlace(c.text, book, Home), book);
    EXPECT_EQ(note.value_or(""), c.note);
  }
}

TEST(ResolvePlace, AmbiguityListsTenAndCountsTheRest) {
  DataTables tables;
  // This table has no end record, and all twelve places are still expected: a table may simply
  // stop at its last record.
  for (int i = 0; i < 12; ++i) {
    tables.cities.records.push_back(Record("PORT " + std::to_string(i), "1", "1"));
  }
  try {
    ResolvePlace("port", BuildPlaceBook(tables), Home);
    ADD_FAILURE() << "no error";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()),
              "\"port\" matches 12 places; pick one by its table prefix or coordinates:");
    // Ten places and the line that counts the rest. ASSERT leaves the test on a wrong size, so
    // front() and back() are not called on an empty list.
    ASSERT_EQ(error.Details().size(), 11u);
    // The record's longitude 1 is west and is printed as -1. PORT 0 comes first because equal
    // matches keep the order of their table.
    EXPECT_EQ(error.Details().front(), "  city:PORT 0                            1,-1");
    EXPECT_EQ(error.Details().back(), "  ... and 2 more: wavco places 'port'");
  }
}

TEST(FindPlaces, ListsEveryMatchBestFirst) {
  const PlaceBook book = SmallBook();
  // Joins table and name, so that equal names from different tables can be told apart and the
  // order of the results is checked too.
  const auto names = [&book](const char* query) {
    std::vector<std::string> found;
    for (const Place& place : FindPlaces(query, book)) {
      found.push_back(SourceLabel(place) + ":" + place.name);
    }
    return found;
  };
  EXPECT_EQ(names("tokyo"), (std::vector<std::string>{"city:TOKYO", "file1:TOKYO"}));
  // "on" stands inside these names, not at their start. The matches follow the order of the
  // tables, cities before programmed files, so the two LONDON records stay apart.
  EXPECT_EQ(names("on"),
            (std::vector<std::string>{"city:SAN ANTONIO TX", "city:LONDON", "file3:LONDON"}));
  // A prefix with nothing after it lists the whole table here, while ResolvePlace refuses "city:"
  // because it needs one place.
  EXPECT_EQ(names("file1:"), (std::vector<std::string>{"file1:TOKYO", "file1:MY FRIEND JOE"}));
  // Records after a table's end record are not places.
  EXPECT_TRUE(names("after end").empty());
  // Blanks and commas are ignored in names, so this query has nothing left to search for. It is an
  // error and not an empty result.
  EXPECT_THROW(FindPlaces(" ,, ", book), UsageError);
}

TEST(LocatorOf, SquaresAndEdges) {
  struct Case {
    float latitude, eastLongitude;
    const char* locator;
  };
  // For 29.375,-98.5 the longitude from the west edge is 81.5: four fields of 20 give E, no whole
  // square of 2 gives 0, and the remaining 1.5 degrees are 18 subsquares, s. The point 0,0 belongs
  // to the square north-east of it, and a step of -0.001 falls into II99xx. The upper edges 90 and
  // 180 stay in the last subsquare instead of starting an S field, and values far out of range end
  // at the nearest edge, as in AR09ax.
  const Case cases[] = {
      {29.375f, -98.5f, "EL09sj"},
      {39.729168f, -105.041664f, "DM79lr"},
      {-90, -180, "AA00aa"},
      {90, 180, "RR99xx"},
      {0, 0, "JJ00aa"},
      {-0.001f, -0.001f, "II99xx"},
      {1e38f, -1e38f, "AR09ax"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocatorOf(c.latitude, c.eastLongitude), c.locator)
        << c.latitude << "," << c.eastLongitude;
  }
  // Every locator's centre gives the locator back.
  for (const char* locator : {"AA00aa", "RR99xx", "DM79lr", "JJ00aa", "EL09sj", "QF56oc"}) {
    // The result is dereferenced without a check, so the list may hold only valid locators. The
    // centre lies half a subsquare from each border, 2.5 minutes of longitude and 1.25 of
    // latitude, so float rounding cannot move it into a neighbour.
    const Place place = *ParseLocator(locator);
    EXPECT_EQ(LocatorOf(place.location.latitude, EastLongitude(place)), locator);
  }
}

}  // namespace
}  // namespace wavco
