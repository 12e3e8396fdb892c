#pragma once

#include "browse/BookDetails.h"
#include "catalog/BookNames.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class BookListModel;
class Catalogue;
class RegionalFormats;
class WishListModel;

// A sequence of records with named fields, as a report reads it: whether the records
// have ended at a record number (from 0), and the value of a field of a record. Field
// names are compared without regard to case; every value is text.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    // The name reports use in their field expressions ("Data_List").
    virtual QString name() const = 0;
    virtual bool checkEof(int record) const = 0;
    virtual QString value(int record, const QString &field) const = 0;
    // The number of records, where the source knows it without walking (for progress).
    virtual int count() const = 0;
};

// The book of the details panel: exactly one record, whose values are what the panel
// shows. An empty value prints "-", except the series name and number.
class Data_Book : public ReportDataSource
{
public:
    explicit Data_Book(BookDetails details);

    QString name() const override { return QStringLiteral("Data_Book"); }
    bool checkEof(int record) const override { return record >= 1; }
    QString value(int record, const QString &field) const override;
    int count() const override { return 1; }

    const BookDetails &details() const { return m_details; }

private:
    BookDetails m_details;
    QString m_plainDescription;
};

// One record per item of the book list, in the order the list shows them; each item's
// book is the first books record with the item's key. Lookup keys print by name, prices
// in the currency format, and an empty value prints "-" except the series name.
class Data_List : public ReportDataSource
{
public:
    Data_List(const Catalogue &catalogue, const BookListModel &list, const RegionalFormats &formats);

    QString name() const override { return QStringLiteral("Data_List"); }
    bool checkEof(int record) const override;
    QString value(int record, const QString &field) const override;
    int count() const override;

private:
    const Catalogue &m_catalogue;
    const BookNames m_names;
    const BookListModel &m_list;
    const RegionalFormats &m_formats;
};

// The author rows of the wish list view, in view order. Field "Author Name" is the
// author row's title cell, as the view shows it; no "-" for an empty one.
class Data_WishAuthor : public ReportDataSource
{
public:
    explicit Data_WishAuthor(const WishListModel &view);

    QString name() const override { return QStringLiteral("Data_WishAuthor"); }
    bool checkEof(int record) const override { return record >= int(m_authorRows.size()); }
    QString value(int record, const QString &field) const override;
    int count() const override { return int(m_authorRows.size()); }

    // The view row of an author record; -1 past the end.
    int authorRow(int record) const { return record >= 0 && record < count() ? m_authorRows[record] : -1; }
    const WishListModel &view() const { return m_view; }

private:
    const WishListModel &m_view;
    QList<int> m_authorRows;
};

// The book rows of the current author record of a Data_WishAuthor, in view order: the
// rows after that author's row up to the next author row. An empty value prints "-",
// except "Series Compact", which is never empty.
class Data_Wish : public ReportDataSource
{
public:
    explicit Data_Wish(const Data_WishAuthor &authors);

    // Starts the records again for another author record.
    void setAuthorRecord(int record);
    int authorRecord() const { return m_authorRecord; }

    QString name() const override { return QStringLiteral("Data_Wish"); }
    bool checkEof(int record) const override { return record >= m_count; }
    QString value(int record, const QString &field) const override;
    int count() const override { return m_count; }

private:
    const Data_WishAuthor &m_authors;
    int m_authorRecord = 0;
    int m_firstRow = -1; // the view row of record 0
    int m_count = 0;
};

// The cover the details panel shows for a book whose large cover file is at this path:
// the picture, or the placeholder when there is none.
QImage DetailsCoverPicture(const QString &largeImagePath);

// The "Series Compact" text: "series (number)" with both, either one alone, and a single
// space with neither.
QString WishSeriesCompact(const QString &series, const QString &number);
// The "Series Name" of the list report: "(" + series + " " + "#" + number + ")", without
// "#" + number when there is no number; empty without a series.
QString ListSeriesText(const QString &series, const QString &number);
// A stored price in the currency format with 2 decimals; empty stays empty, and a price
// that is no number prints as it is stored.
QString ListPriceText(const QString &stored, const RegionalFormats &formats);
