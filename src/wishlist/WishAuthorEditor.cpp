/*
 * Holds the state and rules for editing one author from the wish list, apart from any widgets;
 * questions go through the Dialogs object handed in. LoadAuthor comes first: it remembers the
 * record key, copies the record into m_fields and counts the books that refer to it. Edits stay in
 * m_fields until SaveAuthor writes them back. close() decides how the editing ends from the flags
 * for deletion, a requested save and a confirmed cancel. The free functions supply the choice
 * lists, the count text and the check of a typed website.
 */
#include "wishlist/WishAuthorEditor.h"

#include "core/Dialogs.h"
#include "editing/CancelConfirmation.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The Hidden column holds one of these texts when written here. Reading compares exactly,
// including upper and lower case.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

} // namespace

// Position 0 is the empty choice, 1 to 12 are countries placed at the front, 13 is a second empty
// entry that divides the list, and the alphabetical rest starts at 14. The front countries are not
// repeated below. A repeated name could not be reached through countryIndex(), which finds the
// first match.
const QStringList &WishCountries()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid. Records store the name and not the position: entries may be moved freely, but a
    // renamed one no longer matches records that hold the old name.
    static const QStringList countries = {
        QString(),
        QStringLiteral("Australia"),
        QStringLiteral("Canada"),
        QStringLiteral("France"),
        QStringLiteral("Germany"),
        QStringLiteral("India"),
        QStringLiteral("Japan"),
        QStringLiteral("New Zealand"),
        QStringLiteral("Russia"),
        QStringLiteral("Scotland"),
        QStringLiteral("Spain"),
        QStringLiteral("United Kingdom"),
        QStringLiteral("United States"),
        QString(),
        QStringLiteral("Afghanistan"),
        QStringLiteral("Aland Islands"),
        QStringLiteral("Albania"),
        QStringLiteral("Algeria"),
        QStringLiteral("American Samoa"),
        QStringLiteral("Andorra"),
        QStringLiteral("Angola"),
        QStringLiteral("Anguilla"),
        QStringLiteral("Antarctica"),
        QStringLiteral("Antigua and Barbuda"),
        QStringLiteral("Argentina"),
        QStringLiteral("Armenia"),
        QStringLiteral("Aruba"),
        QStringLiteral("Austria"),
        QStringLiteral("Azerbaijan"),
        QStringLiteral("Bahamas"),
        QStringLiteral("Bahrain"),
        QStringLiteral("Bangladesh"),
        QStringLiteral("Barbados"),
        QStringLiteral("Belarus"),
        QStringLiteral("Belgium"),
        QStringLiteral("Belize"),
        QStringLiteral("Benin"),
        QStringLiteral("Bermuda"),
        QStringLiteral("Bhutan"),
        QStringLiteral("Bolivia, Plurinational State of"),
        QStringLiteral("Bosnia and Herzegovina"),
        QStringLiteral("Botswana"),
        QStringLiteral("Bouvet Island"),
        QStringLiteral("Brazil"),
        QStringLiteral("British Indian Ocean Territory"),
        QStringLiteral("Brunei Darussalam"),
        QStringLiteral("Bulgaria"),
        QStringLiteral("Burkina Faso"),
        QStringLiteral("Burundi"),
        QStringLiteral("Cambodia"),
        QStringLiteral("Cameroon"),
        QStringLiteral("Cape Verde"),
        QStringLiteral("Cayman Islands"),
        QStringLiteral("Central African Republic"),
        QStringLiteral("Chad"),
        QStringLiteral("Chile"),
        QStringLiteral("China"),
        QStringLiteral("Christmas Island"),
        QStringLiteral("Cocos (Keeling) Islands"),
        QStringLiteral("Colombia"),
        QStringLiteral("Comoros"),
        QStringLiteral("Congo"),
        QStringLiteral("Congo, the Democratic Republic of the"),
        QStringLiteral("Cook Islands"),
        QStringLiteral("Costa Rica"),
        QStringLiteral("Cote dIvoire"),
        QStringLiteral("Croatia"),
        QStringLiteral("Cuba"),
        QStringLiteral("Cyprus"),
        QStringLiteral("Czech Republic"),
        QStringLiteral("Denmark"),
        QStringLiteral("Djibouti"),
        QStringLiteral("Dominica"),
        QStringLiteral("Dominican Republic"),
        QStringLiteral("Ecuador"),
        QStringLiteral("Egypt"),
        QStringLiteral("El Salvador"),
        QStringLiteral("Equatorial Guinea"),
        QStringLiteral("Eritrea"),
        QStringLiteral("Estonia"),
        QStringLiteral("Ethiopia"),
        QStringLiteral("Falkland Islands (Malvinas)"),
        QStringLiteral("Faroe Islands"),
        QStringLiteral("Fiji"),
        QStringLiteral("Finland"),
        QStringLiteral("French Guiana"),
        QStringLiteral("French Polynesia"),
        QStringLiteral("French Southern Territories"),
        QStringLiteral("Gabon"),
        QStringLiteral("Gambia"),
        QStringLiteral("Georgia"),
        QStringLiteral("Ghana"),
        QStringLiteral("Gibraltar"),
        QStringLiteral("Greece"),
        QStringLiteral("Greenland"),
        QStringLiteral("Grenada"),
        QStringLiteral("Guadeloupe"),
        QStringLiteral("Guam"),
        QStringLiteral("Guatemala"),
        QStringLiteral("Guernsey"),
        QStringLiteral("Guinea"),
        QStringLiteral("Guinea-Bissau"),
        QStringLiteral("Guyana"),
        QStringLiteral("Haiti"),
        QStringLiteral("Heard Island and McDonald Islands"),
        QStringLiteral("Holy See (Vatican City State)"),
        QStringLiteral("Honduras"),
        QStringLiteral("Hong Kong"),
        QStringLiteral("Hungary"),
        QStringLiteral("Iceland"),
        QStringLiteral("Indonesia"),
        QStringLiteral("Iran, Islamic Republic of"),
        QStringLiteral("Iraq"),
        QStringLiteral("Ireland"),
        QStringLiteral("Isle of Man"),
        QStringLiteral("Israel"),
        QStringLiteral("Italy"),
        QStringLiteral("Jamaica"),
        QStringLiteral("Jersey"),
        QStringLiteral("Jordan"),
        QStringLiteral("Kazakhstan"),
        QStringLiteral("Kenya"),
        QStringLiteral("Kiribati"),
        QStringLiteral("Korea, Democratic Peoples Republic of"),
        QStringLiteral("Korea, Republic of"),
        QStringLiteral("Kuwait"),
        QStringLiteral("Kyrgyzstan"),
        QStringLiteral("Lao Peoples Democratic Republic"),
        QStringLiteral("Latvia"),
        QStringLiteral("Lebanon"),
        QStringLiteral("Lesotho"),
        QStringLiteral("Liberia"),
        QStringLiteral("Libyan Arab Jamahiriya"),
        QStringLiteral("Liechtenstein"),
        QStringLiteral("Lithuania"),
        QStringLiteral("Luxembourg"),
        QStringLiteral("Macao"),
        QStringLiteral("Macedonia, the former Yugoslav Republic of"),
        QStringLiteral("Madagascar"),
        QStringLiteral("Malawi"),
        QStringLiteral("Malaysia"),
        QStringLiteral("Maldives"),
        QStringLiteral("Mali"),
        QStringLiteral("Malta"),
        QStringLiteral("Marshall Islands"),
        QStringLiteral("Martinique"),
        QStringLiteral("Mauritania"),
        QStringLiteral("Mauritius"),
        QStringLiteral("Mayotte"),
        QStringLiteral("Mexico"),
        QStringLiteral("Micronesia, Federated States of"),
        QStringLiteral("Moldova, Republic of"),
        QStringLiteral("Monaco"),
        QStringLiteral("Mongolia"),
        QStringLiteral("Montenegro"),
        QStringLiteral("Montserrat"),
        QStringLiteral("Morocco"),
        QStringLiteral("Mozambique"),
        QStringLiteral("Myanmar"),
        QStringLiteral("Namibia"),
        QStringLiteral("Nauru"),
        QStringLiteral("Nepal"),
        QStringLiteral("Netherlands"),
        QStringLiteral("Netherlands Antilles"),
        QStringLiteral("New Caledonia"),
        QStringLiteral("Nicaragua"),
        QStringLiteral("Niger"),
        QStringLiteral("Nigeria"),
        QStringLiteral("Niue"),
        QStringLiteral("Norfolk Island"),
        QStringLiteral("Northern Mariana Islands"),
        QStringLiteral("Norway"),
        QStringLiteral("Oman"),
        QStringLiteral("Pakistan"),
        QStringLiteral("Palau"),
        QStringLiteral("Palestinian Territory, Occupied"),
        QStringLiteral("Panama"),
        QStringLiteral("Papua New Guinea"),
        QStringLiteral("Paraguay"),
        QStringLiteral("Peru"),
        QStringLiteral("Philippines"),
        QStringLiteral("Pitcairn"),
        QStringLiteral("Poland"),
        QStringLiteral("Portugal"),
        QStringLiteral("Puerto Rico"),
        QStringLiteral("Qatar"),
        QStringLiteral("Reunion"),
        QStringLiteral("Romania"),
        QStringLiteral("Rwanda"),
        QStringLiteral("Saint Helena"),
        QStringLiteral("Saint Kitts and Nevis"),
        QStringLiteral("Saint Lucia"),
        QStringLiteral("Saint Martin (French part)"),
        QStringLiteral("Saint Pierre and Miquelon"),
        QStringLiteral("Saint Vincent and the Grenadines"),
        QStringLiteral("Samoa"),
        QStringLiteral("San Marino"),
        QStringLiteral("Sao Tome and Principe"),
        QStringLiteral("Saudi Arabia"),
        QStringLiteral("Senegal"),
        QStringLiteral("Serbia"),
        QStringLiteral("Seychelles"),
        QStringLiteral("Sierra Leone"),
        QStringLiteral("Singapore"),
        QStringLiteral("Slovakia"),
        QStringLiteral("Slovenia"),
        QStringLiteral("Solomon Islands"),
        QStringLiteral("Somalia"),
        QStringLiteral("South Africa"),
        QStringLiteral("South Georgia and the South Sandwich Islands"),
        QStringLiteral("Sri Lanka"),
        QStringLiteral("Sudan"),
        QStringLiteral("Suriname"),
        QStringLiteral("Svalbard and Jan Mayen"),
        QStringLiteral("Swaziland"),
        QStringLiteral("Sweden"),
        QStringLiteral("Switzerland"),
        QStringLiteral("Syrian Arab Republic"),
        QStringLiteral("Taiwan, Province of China"),
        QStringLiteral("Tajikistan"),
        QStringLiteral("Tanzania, United Republic of"),
        QStringLiteral("Thailand"),
        QStringLiteral("Timor-Leste"),
        QStringLiteral("Togo"),
        QStringLiteral("Tokelau"),
        QStringLiteral("Tonga"),
        QStringLiteral("Trinidad and Tobago"),
        QStringLiteral("Tunisia"),
        QStringLiteral("Turkey"),
        QStringLiteral("Turkmenistan"),
        QStringLiteral("Turks and Caicos Islands"),
        QStringLiteral("Tuvalu"),
        QStringLiteral("Uganda"),
        QStringLiteral("Ukraine"),
        QStringLiteral("United Arab Emirates"),
        QStringLiteral("United States Minor Outlying Islands"),
        QStringLiteral("Uruguay"),
        QStringLiteral("Uzbekistan"),
        QStringLiteral("Vanuatu"),
        QStringLiteral("Venezuela, Bolivarian Republic of"),
        QStringLiteral("Viet Nam"),
        QStringLiteral("Virgin Islands, British"),
        QStringLiteral("Virgin Islands, U.S."),
        QStringLiteral("Wallis and Futuna"),
        QStringLiteral("Western Sahara"),
        QStringLiteral("Yemen"),
        QStringLiteral("Zambia"),
        QStringLiteral("Zimbabwe"),
    };
    return countries;
}

// The first entry is empty and stands for no status. Unlike the country, a status is saved without
// being checked against this list.
const QStringList &WishAuthorStatuses()
{
    static const QStringList statuses = {QString(), QStringLiteral("Incomplete"), QStringLiteral("Unsorted"),
                                         QStringLiteral("Waiting"), QStringLiteral("Completed")};
    return statuses;
}

// Only exactly 1 takes the singular text; 0 gives "0 Books". Passing the count to translate()
// replaces %n even when no translation is loaded.
QString WishBookCountText(int count)
{
    return count == 1 ? QCoreApplication::translate("WishList", "%n Book", nullptr, count)
                      : QCoreApplication::translate("WishList", "%n Books", nullptr, count);
}

// Turns a typed website into an http or https URL with a host. Everything else, blank text
// included, gives an empty QUrl, which callers can tell by isEmpty().
QUrl WishWebsiteUrl(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QUrl();
    // A scheme is letters, digits, "+", "-" and "." after a letter, then ":"; a host
    // followed by a port ("example.com:8080") is no scheme but a bare host.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    // Text that is a bare host gets a scheme below; text that already names one is used as typed,
    // without the outer spaces.
    QString address = typed;
    // "mailto:" followed by a name matches with the scheme "mailto" and is refused. In
    // "localhost:80" a digit follows the colon, so the pattern fails and the text is treated as a
    // host with a port.
    if (const QRegularExpressionMatch match = scheme.match(typed); match.hasMatch()) {
        // Schemes do not depend on case, so "HTTPS" is compared as "https".
        const QString name = match.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https"))
            return QUrl();
    } else {
        // Without a scheme QUrl would take a bare host for a relative path and report no host.
        // With the prefix, "localhost:80" parses as host "localhost" and port 80.
        address = QStringLiteral("http://") + typed;
    }
    // Strict mode makes malformed text invalid, such as a percent sign without two hex digits
    // after it, where the default mode would try to correct it.
    const QUrl url(address, QUrl::StrictMode);
    const QString urlScheme = url.scheme().toLower();
    // The host test catches text that passes the pattern but leads nowhere: "http:page" has an
    // accepted scheme, yet "page" is parsed as a path and the host is empty.
    if (!url.isValid() || url.host().isEmpty() ||
        (urlScheme != QLatin1String("http") && urlScheme != QLatin1String("https")))
        return QUrl();
    return url;
}

// Only a reference to the catalogue is kept, so the catalogue must outlive the editor.
WishAuthorEditor::WishAuthorEditor(Catalogue &catalogue) : m_catalogue(catalogue) {}

QString WishAuthorEditor::caption()
{
    return QCoreApplication::translate("WishList", "Edit Author");
}

// The row is looked up by key at each call and not remembered, because removing other records
// shifts row numbers. An empty key gives -1 without a search, and callers take any negative row to
// mean that there is no record.
int WishAuthorEditor::recordRow() const
{
    return m_key.isEmpty() ? -1 : m_catalogue.Database_Authors.FirstRowWithValue(AuthorCol::RecordKey, m_key);
}

// Fills the editor for the author with this key. With an empty or unknown key the fields keep
// their defaults.
void WishAuthorEditor::LoadAuthor(const QString &key)
{
    m_key = key;
    // Resetting first keeps values of a previously loaded author from showing through when the new
    // key has no record.
    m_fields = WishAuthorFields();
    // Both counts go by the author's key, not the name, so authors of the same name are counted
    // apart. They are taken once here, and canDelete() relies on them later.
    m_bookCount = key.isEmpty() ? 0 : m_catalogue.Database_Books.CountRowsWithValue(BookCol::Author, key);
    m_wishBookCount = key.isEmpty() ? 0 : m_catalogue.Database_WishList.CountRowsWithValue(WishCol::Author, key);
    const int row = recordRow();
    if (row < 0)
        return;
    const CatalogTable &authors = m_catalogue.Database_Authors;
    // The name is loaded but SaveAuthor does not write it back, so a change to this field would
    // not reach the table.
    m_fields.name = authors.GetCell(AuthorCol::Name, row);
    m_fields.website = authors.GetCell(AuthorCol::Url, row);
    m_fields.status = authors.GetCell(AuthorCol::WishListStatus, row);
    // Any text other than "True", an empty cell included, reads as not hidden, and the next save
    // writes it as "False".
    m_fields.hidden = authors.GetCell(AuthorCol::Hidden, row) == kTrue;
    // A stored country that is not in the list chooses no entry (countryIndex -1), and a
    // save then stores none.
    m_fields.country = authors.GetCell(AuthorCol::Country, row);
}

// Gives the position of the current country in WishCountries(), for example 3 for "France", or -1
// when the list does not have it. The comparison is exact and case-sensitive. Empty text gives 0,
// never the second empty entry at 13.
int WishAuthorEditor::countryIndex() const
{
    // The empty text chooses the first empty entry.
    return int(WishCountries().indexOf(m_fields.country));
}

// An author may go only while no book and no wish list entry refers to it, as those would be left
// with a key that has no record. The counts date from LoadAuthor, so books added since then are
// not seen here.
bool WishAuthorEditor::canDelete() const
{
    return hasRecord() && m_bookCount == 0 && m_wishBookCount == 0;
}

// Writes the edited fields into the author's record, at most once: after the first call m_saved
// turns later ones into nothing.
void WishAuthorEditor::SaveAuthor()
{
    if (m_saved)
        return;
    // Set before the row is looked up, so a call that finds no record also uses up the one save.
    m_saved = true;
    const int row = recordRow();
    if (row < 0)
        return;
    CatalogTable &authors = m_catalogue.Database_Authors;
    authors.SetCell(AuthorCol::Url, row, m_fields.website);
    authors.SetCell(AuthorCol::WishListStatus, row, m_fields.status);
    authors.SetCell(AuthorCol::Hidden, row, m_fields.hidden ? kTrue : kFalse);
    // Only a country from the list is stored. "Spain" is written as it is, while an unlisted
    // "Wales" becomes empty text, which matches a combo box that shows no choice for it.
    authors.SetCell(AuthorCol::Country, row, WishCountries().contains(m_fields.country) ? m_fields.country : QString());
}

// Removes the author's record after the user agrees. Returns false, with the table untouched, when
// the author is still in use, the answer is not Yes or the record cannot be found.
bool WishAuthorEditor::DeleteAuthor(Dialogs &dialogs)
{
    // Tested before the question, so the user is not asked about a deletion that would then be
    // refused.
    if (!canDelete())
        return false;
    if (dialogs.question(
            QCoreApplication::translate("WishList", "Delete Author"),
            QCoreApplication::translate("WishList", "Are you sure you wish to delete the selected author?")) !=
        Dialogs::Answer::Yes)
        return false;
    // The row is looked up after the dialog has closed, so that the number is current at the
    // moment of removal.
    const int row = recordRow();
    if (row < 0)
        return false;
    CatalogTable &authors = m_catalogue.Database_Authors;
    // With two rows the record's row is emptied but stays; with three it is removed and two
    // remain. A deletion here therefore never takes the table from two rows down to one.
    if (authors.RowCount() < 3)
        authors.ClearRow(row);
    else
        authors.RemoveRow(row);
    // From now on close() reports Deleted, and neither saves nor asks about cancelling.
    m_deleted = true;
    return true;
}

// Static like caption(), so the question's text can be had without an editor object.
QString WishAuthorEditor::cancelQuestion()
{
    return QCoreApplication::translate("WishList", "Are you sure you wish to cancel editing the author?");
}

// Decides what a request to close leads to. The order of the tests matters: a deletion outranks a
// requested save, which would have no record left to write to, and only when neither applies is
// the user asked about cancelling.
WishAuthorEditor::CloseResult WishAuthorEditor::close(Dialogs &dialogs)
{
    if (m_deleted)
        return CloseResult::Deleted;
    if (m_saveRequested) {
        // A repeated close writes nothing more, since SaveAuthor works once. The result is Saved
        // even when the record was not found.
        SaveAuthor();
        return CloseResult::Saved;
    }
    // A false answer from ConfirmCancel gives KeepOpen, and the fields stay as edited so that work
    // can go on. Nothing has been written to the table by then, so a cancel has nothing to undo.
    return ConfirmCancel(m_cancelConfirmed, dialogs, caption(), cancelQuestion()) ? CloseResult::Cancelled
                                                                                  : CloseResult::KeepOpen;
}
