#pragma once

#include "lookup/DescriptionFetch.h"
#include "lookup/LookupImport.h"
#include "lookup/LookupOptions.h"
#include "lookup/LookupRequests.h"
#include "lookup/LookupServices.h"
#include "lookup/SearchResults.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class LookupConnection;
class SearchLoop;

// The rules of the results window without its widgets: the search when the window is
// shown, the results and their thumbnails, the selected result's values and its
// description, both failure states with Retry and Skip, and the import into the book
// editor. Everything runs on the event loop; the window follows changed().
class ResultsController : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Idle,
        Searching,
        Browsing,
        FetchingDescription,
        SearchFailed,
        DescriptionFailed,
        Importing,
        Closed
    };

    // settingsPath: the settings file that keeps the import choices; scratchFolder: the
    // data folder's amazon/ folder.
    ResultsController(const LookupOptions &options, const LookupServices &services, const QString &settingsPath,
                      const QString &scratchFolder, QObject *parent = nullptr);
    ~ResultsController() override;

    // Runs the search for the editor's author, title and ISBN.
    void start(const QString &author, const QString &title, const QString &isbn);

    State state() const { return m_state; }
    const SearchText &searchText() const { return m_text; }
    const LookupOptions &options() const { return m_options; }

    const QList<LookupResult> &results() const { return m_results; }
    QByteArray thumbnail(int index) const { return m_thumbnails.value(index); }
    int selected() const { return m_selected; }
    void select(int index);

    const ImportValues &values() const { return m_values; }
    void setValue(ValueField field, const QString &value) { m_values[int(field)] = value; }
    const ImportChoices &choices() const { return m_choices; }
    void setChoice(ImportItem item, bool ticked);

    QString description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    DescriptionService descriptionSource() const { return m_source; }
    void setDescriptionSource(DescriptionService service);
    bool descriptionsEnabled() const { return m_options.enableDescriptions; }

    // The status line: its text and whether it shows; busy asks for the busy cursor.
    QString status() const { return m_status; }
    bool statusVisible() const { return m_statusVisible; }
    bool busy() const;

    // What the window enables.
    bool controlsEnabled() const;
    bool retryOffered() const { return m_state == State::DescriptionFailed; }
    bool hasSelection() const { return m_selected >= 0; }
    bool importEnabled() const;

    void retryDownload();
    void skipDownload();
    // Copies the ticked values into the target; finished() follows, after the cover
    // download when the cover is ticked.
    void importBook(LookupImportTarget &target);
    // Closing (also after Cancel): restores the descriptions option after a skip and
    // keeps the import choices.
    void close();

    // The web-search links of the display text.
    QString imageSearchAddress(const QString &host) const;
    QString webSearchAddress(const QString &host) const;

    LookupConnection &connection() { return *m_connection; }

signals:
    void changed();
    // The status line's text or visibility changed; the window shows it at once, as the
    // search runs on between its messages.
    void statusChanged();
    void resultAdded(int index);
    void thumbnailChanged(int index);
    void descriptionChanged();
    // The search ended (either way) and the window may shrink when descriptions are off.
    void searchEnded();
    // The import is done: the window closes.
    void imported();

private:
    void setStatus(const QString &text, bool visible = true);
    void setState(State state);
    void fetchDescription();
    void finishImport(LookupImportTarget &target);

    LookupOptions m_options;
    LookupServices m_services;
    QString m_settingsPath;
    QString m_scratchFolder;
    bool m_descriptionsAtStart = true;
    LookupConnection *m_connection = nullptr;
    SearchLoop *m_search = nullptr;
    DescriptionFetch *m_fetch = nullptr;
    State m_state = State::Idle;
    SearchText m_text;
    QList<LookupResult> m_results;
    QList<QByteArray> m_thumbnails;
    int m_selected = -1;
    ImportValues m_values;
    ImportChoices m_choices{};
    QString m_description;
    DescriptionService m_source = DescriptionService::LibraryThing;
    QString m_status;
    bool m_statusVisible = false;
    bool m_skipped = false;
    int m_fetchGeneration = 0;
};
