/*
 * Holds the fixed texts for lookup progress and failures in one place, plus one that is built from
 * two numbers. The constants are inline, so every source file that includes them shares the same
 * strings.
 */
#pragma once

#include <QString>

// The words the lookup shows in its status lines.
namespace LookupMessages {

inline const QString UnableToConnectToAmazon = QStringLiteral("Unable To Connect To Amazon");
inline const QString UnableToProcessResponse = QStringLiteral("Unable To Process Response From Amazon");
inline const QString NoSearchResults = QStringLiteral("No Search Results Found");
inline const QString UnableToConnectToLibraryThing = QStringLiteral("Unable To Connect To Library Thing");
inline const QString UnableToConnectToIsbndb = QStringLiteral("Unable To Connect To ISBNdb");
inline const QString IsbndbLimitExceeded = QStringLiteral("ISBNdb Daily Limited Exceeded");

inline const QString ImportingFromLibraryThing = QStringLiteral("Importing Data From Library Thing - Please Wait...");
inline const QString ImportingFromIsbndb = QStringLiteral("Importing Data From ISBNdb - Please Wait...");
inline const QString ImportingFromAmazon = QStringLiteral("Importing Data From Amazon - Please Wait...");
inline const QString ProcessingDownloadedData = QStringLiteral("Processing Downloaded Data - Please Wait...");
inline const QString DownloadingDataFromAmazon = QStringLiteral("Downloading Data From Amazon...");

// "Downloading Item 3 of 25 From Amazon - Please Wait..."
inline QString downloadingItem(int itemCount, int totalResults)
{
    // Each arg() call fills the lowest-numbered marker still left, so the item count has to come
    // first and the total second. With 3 and 25 the text reads "Downloading Item 3 of 25 From
    // Amazon - Please Wait...".
    return QStringLiteral("Downloading Item %1 of %2 From Amazon - Please Wait...").arg(itemCount).arg(totalResults);
}

} // namespace LookupMessages
