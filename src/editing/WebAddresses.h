#pragma once

#include "catalog/DataDirectory.h"

#include <QString>

// Addresses of the web searches the editors open in the default browser.

// Form-URL encoding of a text's UTF-8 bytes: a space becomes "+", letters, digits and
// @ ! $ ' ( ) * - . _ stay, every other byte becomes "%" and two lower-case hex digits.
QString FormUrlEncode(const QString &text);
// The web search: https://<host>/search?q=<query>. Books search for their title, a
// space and the author; authors for their name.
QString WebSearchAddress(const QString &host, const QString &query);
QString WebSearchAddress(const QString &host, const QString &title, const QString &author);
// The image search: https://<host>/images?q=<query>. Books search for their title, a
// space and the author; authors for their name.
QString ImageSearchAddress(const QString &host, const QString &query);

// The hosts of both searches, from the data folder's settings file (section "Services",
// keys "Web Search Host" and "Image Search Host"), "www.google.com" unless set there.
QString WebSearchHost(const DataDirectory &dataDirectory);
QString ImageSearchHost(const DataDirectory &dataDirectory);
