/*
 * Supplies the fixed words that synthetic books, authors and lookup tables are put together from.
 * Each function returns a reference to a constant list inside it, which is built on the first call
 * and lives until the program ends, so callers can keep the reference and calls after the first
 * cost almost nothing. The functions share no state and can be called in any order. Adding,
 * removing or moving an entry shifts the index of those after it, so a caller that picks by index
 * then gets different data and its timings no longer compare with earlier ones.
 */
#include "bench/Vocabulary.h"

namespace Vocabulary {

// Several names begin with a letter outside ASCII, such as "Łukasz", "Ángel" and "Ørjan", so
// sorting or matching without regard to case has to fold the very first character and cannot stop
// at A to Z.
const QList<QByteArray> &firstNames()
{
    // Being local to the function, the list is made when first asked for and not at program start,
    // so code that runs before main can use it too. C++ makes this first construction happen once
    // even with several threads.
    static const QList<QByteArray> list = {
        "Anna",   "Zoë",      "José",   "Łukasz", "Søren",   "Margaret", "James",       "Elena",    "Chidi",
        "Haruki", "Ingrid",   "Mateo",  "Amélie", "Björn",   "Siobhán",  "Kenzaburō",   "Olga",     "Priya",
        "Thomas", "Clara",    "Noah",   "Fatima", "Henrik",  "Isabel",   "Jürgen",      "Kateřina", "Liam",
        "Maya",   "Nikolai",  "Oskar",  "Paula",  "Quentin", "Rosa",     "Stefan",      "Tove",     "Ulrike",
        "Victor", "Wanda",    "Xavier", "Yusuf",  "Zofia",   "Agnès",    "Bartholomew", "Celine",   "Dmitri",
        "Emma",   "François", "Greta",  "Hugo",   "Ida",     "Jan",      "Karin",       "Leo",      "Marguerite",
        "Nils",   "Orla",     "Pedro",  "Ruth",   "Sophie",  "Tomás",    "Ursula",      "Václav",   "William",
        "Yoko",   "Ángel",    "Émile",  "Åsa",    "Ørjan",   "Dagny",    "Ciarán",      "Grażyna",  "Mihály",
    };
    return list;
}

// The list covers shapes that break simple name handling: spaces inside a last name ("Van der
// Berg", "Ó Súilleabháin"), an apostrophe ("O'Brien"), and letters with unusual case rules, such
// as the ß of "Strauß", which Unicode full case folding turns into "ss", and the dotless ı of
// "Yılmaz".
const QList<QByteArray> &lastNames()
{
    // Sizes are in bytes, not characters: "Müller" has 6 letters but takes 7 bytes in UTF-8. Code
    // that cuts or pads these entries must not split a character.
    static const QList<QByteArray> list = {
        "Müller",
        "Ōe",
        "Dvořák",
        "Ærø",
        "Nuñez",
        "Smith",
        "Johnson",
        "García",
        "Kowalski",
        "Andersen",
        "O'Brien",
        "Nakamura",
        "Rossi",
        "Dubois",
        "Schmidt",
        "Ivanova",
        "Okafor",
        "Lindqvist",
        "Hernández",
        "Papadopoulos",
        "Novak",
        "Jensen",
        "Brown",
        "Taylor",
        "Wilson",
        "Moreau",
        "Fischer",
        "Costa",
        "Silva",
        "Horváth",
        "Kovačević",
        "Nowak",
        "Van der Berg",
        "De Luca",
        "MacLeod",
        "Fitzgerald",
        "Sørensen",
        "Björklund",
        "Łapiński",
        "Šimek",
        "Eriksson",
        "Bauer",
        "Keller",
        "Yamamoto",
        "Tanaka",
        "Chen",
        "Wang",
        "Kim",
        "Patel",
        "Singh",
        "Adeyemi",
        "Mensah",
        "Haddad",
        "Cohen",
        "Levi",
        "Petrov",
        "Popescu",
        "Nagy",
        "Virtanen",
        "Korhonen",
        "Brennan",
        "Gallagher",
        "Whitfield",
        "Ashworth",
        "Penhaligon",
        "Trevelyan",
        "Castellanos",
        "Ibáñez",
        "Gonçalves",
        "Çelik",
        "Yılmaz",
        "Þórsson",
        "Hallgrímsdóttir",
        "Ó Súilleabháin",
        "Lefèvre",
        "Béranger",
        "Strauß",
        "Würth",
        "Grünewald",
        "Holm",
    };
    return list;
}

// Capitalised as title words and kept free of articles, so that an entry can stand directly before
// a noun. "Winter" is also in nouns(), so a caller joining one of each can get "Winter Winter".
// "Naïve" is the only entry that is not ASCII.
const QList<QByteArray> &adjectives()
{
    static const QList<QByteArray> list = {
        "Silent",   "Broken",   "Hidden", "Last",      "Burning",   "Golden",     "Forgotten", "Distant",
        "Crimson",  "Winter",   "Quiet",  "Endless",   "Bitter",    "Wandering",  "Hollow",    "Secret",
        "Lost",     "Iron",     "Glass",  "Paper",     "Salt",      "Northern",   "Southern",  "Ancient",
        "Midnight", "Scarlet",  "Pale",   "Restless",  "Gentle",    "Savage",     "Dark",      "Bright",
        "Little",   "Long",     "Empty",  "Sacred",    "Wild",      "Drowned",    "Sleeping",  "Falling",
        "Naïve",    "Fragile",  "Stolen", "Painted",   "Crooked",   "Unfinished", "Ordinary",  "Invisible",
        "Faded",    "Electric", "Velvet", "Frozen",    "Vanishing", "Borrowed",   "Lonely",    "Hungry",
        "Copper",   "Amber",    "Silver", "Shattered",
    };
    return list;
}

// Singular words without an article, because the same list also fills the "%1" of sentences(),
// where "the" is already written. "Garden Party" holds a space and starts with another entry,
// "Garden", so a title cannot be taken apart again by splitting at spaces.
const QList<QByteArray> &nouns()
{
    static const QList<QByteArray> list = {
        "Garden",      "River",      "House",     "Mirror",       "Shadow",    "Kingdom",      "Letter",      "Island",
        "Storm",       "Lighthouse", "Clock",     "Daughter",     "Stranger",  "Harvest",      "Forest",      "Crown",
        "Bridge",      "Orchard",    "Machine",   "Memory",       "Voyage",    "Library",      "Tower",       "Winter",
        "Song",        "Map",        "Harbour",   "Promise",      "Witness",   "Cartographer", "Widow",       "Sea",
        "Mountain",    "Fire",       "Silence",   "Empire",       "Archive",   "Station",      "Circus",      "Orphan",
        "Café",        "Façade",     "Rêverie",   "Smörgåsbord",  "Fjord",     "Piñata",       "Übermensch",  "Œuvre",
        "Observatory", "Alchemist",  "Hourglass", "Nightingale",  "Labyrinth", "Compass",      "Inheritance", "Wolf",
        "Raven",       "Tide",       "Ember",     "Lantern",      "Heir",      "Pilgrim",      "Thief",       "Village",
        "Cathedral",   "Glacier",    "Desert",    "Garden Party", "Feast",     "Manuscript",   "Keeper",
    };
    return list;
}

// Entries such as "the North" carry their article in lower case, so they read correctly after a
// preposition but not at the start of a title. In UTF-8 "Łódź" takes 7 bytes for its 4 letters.
const QList<QByteArray> &places()
{
    static const QList<QByteArray> list = {
        "Málaga",     "Kraków",    "Zürich",          "Tromsø",    "Reykjavík", "Québec",      "São Paulo",
        "Łódź",       "Ōsaka",     "Dublin",          "Venice",    "Prague",    "Lisbon",      "Vienna",
        "Istanbul",   "Cairo",     "Kyoto",           "Edinburgh", "Marseille", "Tallinn",     "Göteborg",
        "Århus",      "Bruges",    "Salzburg",        "Cornwall",  "Patagonia", "Samarkand",   "Zanzibar",
        "Valparaíso", "Montréal",  "Córdoba",         "Brno",      "the North", "the Marshes", "the Valley",
        "the Coast",  "the Moors", "the Old Quarter", "Avalon",    "Elsewhere",
    };
    return list;
}

// Meant to follow a name and a space, which the caller adds. "& Sons" and "& Co." put a bare
// ampersand into the publisher name, so writing such names as HTML or XML exercises the escaping.
const QList<QByteArray> &publisherSuffixes()
{
    static const QList<QByteArray> list = {
        "Press", "Books",    "Publishing", "& Sons",           "House",      "Verlag", "Éditions", "Editorial",
        "Media", "Literary", "Classics",   "University Press", "Paperbacks", "& Co.",  "Forlag",   "Uitgeverij",
    };
    return list;
}

// Complete names, used without joining. They mix spaces, hyphens, an ampersand ("Hatch & Quill")
// and letters outside ASCII ("Księgarnia Kraków"), so a single lookup table meets both the plain
// and the slower text path.
const QList<QByteArray> &stores()
{
    static const QList<QByteArray> list = {
        "Corner Bookshop",    "Hatch & Quill",        "The Reading Room",     "Online Order",      "Charity Shop",
        "Second-hand Market", "Airport Bookstall",    "University Bookshop",  "Librería Núñez",    "Bücherstube Köln",
        "Boghandel Århus",    "Librairie du Quai",    "Station Books",        "Book Fair",         "Gift",
        "Library Sale",       "Harbour Lights Books", "Old Town Antiquarian", "Supermarket",       "Publisher Direct",
        "Księgarnia Kraków",  "Mail Order Club",      "Garage Sale",          "Festival Tent",     "The Paper Lantern",
        "Museum Shop",        "Crossroads Comics",    "Ebook Store",          "Audiobook Service", "Bookcrossing Find",
    };
    return list;
}

// "Paperback" is also the end of "Mass Market Paperback" and "Trade Paperback", so an entry has to
// be matched as a whole string and not by searching for part of it. All entries here are ASCII.
const QList<QByteArray> &bindings()
{
    static const QList<QByteArray> list = {
        "Paperback",  "Hardcover",    "Mass Market Paperback", "Trade Paperback",
        "eBook",      "Audio CD",     "Audiobook Download",    "Library Binding",
        "Board Book", "Spiral-bound", "Leather Bound",
    };
    return list;
}

// Numbered entries such as "Study Shelf 1" to "Study Shelf 4" differ only in their last character,
// which makes a comparison run nearly to the end before it can tell them apart. "Shelf" alone is
// an entry too, so matching by part would find the wrong one.
const QList<QByteArray> &locations()
{
    static const QList<QByteArray> list = {
        "Reading",
        "Shelf",
        "Living Room Shelf 1",
        "Living Room Shelf 2",
        "Living Room Shelf 3",
        "Study Shelf 1",
        "Study Shelf 2",
        "Study Shelf 3",
        "Study Shelf 4",
        "Bedroom",
        "Bedside Table",
        "Attic Box 1",
        "Attic Box 2",
        "Attic Box 3",
        "Hallway Bookcase",
        "Kitchen",
        "Office",
        "Loaned Out",
        "E-reader",
        "Children's Room",
        "Garage Boxes",
        "Holiday Cottage",
    };
    return list;
}

// Forty entries, of which only "Essays & Études" has a letter outside ASCII. "Fiction" is also
// part of "Science Fiction", "Historical Fiction" and "Literary Fiction", and "Biography" differs
// from the end of "Autobiography" only by case.
const QList<QByteArray> &categories()
{
    static const QList<QByteArray> list = {
        "Fiction",
        "Science Fiction",
        "Fantasy",
        "Mystery",
        "Thriller",
        "Romance",
        "Historical Fiction",
        "Horror",
        "Literary Fiction",
        "Biography",
        "Autobiography",
        "History",
        "Science",
        "Mathematics",
        "Philosophy",
        "Religion",
        "Poetry",
        "Drama",
        "Travel",
        "Cookery",
        "Gardening",
        "Art",
        "Music",
        "Photography",
        "Children's",
        "Young Adult",
        "Graphic Novels",
        "Humour",
        "Politics",
        "Economics",
        "Business",
        "Self-Help",
        "Health & Fitness",
        "Sport",
        "Nature",
        "Reference",
        "Computing",
        "Languages",
        "True Crime",
        "Essays & Études",
    };
    return list;
}

// Mostly lower case, with a few proper names. "poetry" and "reference" equal entries of
// categories() apart from case, so the two lists must not share one case-blind table. "日本語" takes
// 9 bytes for 3 characters, the only entry in a script without upper and lower case.
const QList<QByteArray> &tags()
{
    static const QList<QByteArray> list = {
        "signed",       "first edition",  "gift",           "favourite",     "to reread",    "book club",
        "loaned",       "classic",        "award winner",   "Booker",        "Hugo",         "Nebula",
        "Pulitzer",     "translated",     "illustrated",    "out of print",  "damaged",      "annotated",
        "school",       "university",     "holiday read",   "audiobook",     "series start", "standalone",
        "short",        "doorstopper",    "non-fiction",    "français",      "español",      "deutsch",
        "polski",       "dansk",          "日本語",         "rare",          "boxed set",    "dust jacket",
        "ex-library",   "proof copy",     "bought twice",   "wishlist find", "recommended",  "did not finish",
        "comfort read", "challenge 2023", "challenge 2024", "autumn",        "summer",       "rainy day",
        "research",     "cookbook",       "travel guide",   "reference",     "poetry",       "large print",
        "kids",         "teen",           "cosy",           "dark",          "funny",        "sad",
    };
    return list;
}

// "the" stands before each "%1", so the filler must be a bare noun: "Lighthouse" gives "When the
// Lighthouse disappears, ...", while "the North" from places() would double the article.
// QByteArray has no arg(), so the caller has to replace the marker or convert to QString first.
const QList<QByteArray> &sentences()
{
    static const QList<QByteArray> list = {
        "A sweeping story of love and loss set against the %1.",
        "When the %1 disappears, nothing in the village stays the same.",
        "The long-awaited sequel, in which old friends return to the %1.",
        "Told in letters, diaries and half-remembered conversations about the %1.",
        "Winner of several prizes, it asks what we owe to the %1.",
        "A quiet, funny and unexpectedly moving book about the %1.",
        "Three generations, one house, and a secret kept by the %1.",
        "Part memoir, part history, it follows the %1 across two centuries.",
        "The author's first novel in ten years returns to the %1.",
        "An illustrated edition with a new introduction on the %1.",
        "Dark, witty and hard to put down; the %1 will stay with you.",
        "Translated for the first time, with notes on the %1.",
    };
    return list;
}

// In calendar order and counted from 0, so month m of a date is entry m - 1: June, month 6, is at
// index 5. The names are English whatever the system's locale, which keeps the generated text the
// same on every machine.
const QList<QByteArray> &monthNames()
{
    static const QList<QByteArray> list = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December",
    };
    return list;
}

} // namespace Vocabulary
