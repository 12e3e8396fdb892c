#pragma once

#include <QByteArray>
#include <QList>

// Word lists the synthetic catalogue is built from, all in UTF-8. Some entries are
// not ASCII on purpose: the case-blind lookups and the file codec take a slower
// path for them, and a benchmark made of ASCII alone would hide that.
namespace Vocabulary {

const QList<QByteArray> &firstNames();
const QList<QByteArray> &lastNames();

// Pieces of titles and series names.
const QList<QByteArray> &adjectives();
const QList<QByteArray> &nouns();
const QList<QByteArray> &places();

// Pieces of publisher names ("Press", "Verlag", ...).
const QList<QByteArray> &publisherSuffixes();

// Fixed lookup lists, stored as they are.
const QList<QByteArray> &stores();
const QList<QByteArray> &bindings();
const QList<QByteArray> &locations();
const QList<QByteArray> &categories();
const QList<QByteArray> &tags();

// Plain-text sentences for descriptions, each with one "%1" for a noun.
const QList<QByteArray> &sentences();

const QList<QByteArray> &monthNames();

} // namespace Vocabulary
