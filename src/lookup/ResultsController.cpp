/*
 * Drives one lookup from the search to the import and reports its progress by signals. start()
 * builds a SearchLoop whose signals fill the result lists, select() takes over one result's values
 * and asks for its description, and importBook() hands the ticked values to the target, then
 * closes. m_state decides whether select(), retryDownload(), skipDownload() and importBook() take
 * effect, so the order in which it is set matters throughout. The search, the description fetch
 * and the cover download share the connection's client, which close() cancels.
 */
#include "lookup/ResultsController.h"

#include "editing/WebAddresses.h"
#include "lookup/LookupConnection.h"
#include "lookup/LookupMessages.h"
#include "lookup/SearchLoop.h"
#include "settings/SettingsFile.h"

ResultsController::ResultsController(const LookupOptions &options, const LookupServices &services,
                                     const QString &settingsPath, const QString &scratchFolder, QObject *parent)
    : QObject(parent), m_options(options), m_services(services), m_settingsPath(settingsPath),
      m_scratchFolder(scratchFolder), m_descriptionsAtStart(options.enableDescriptions),
      m_connection(new LookupConnection(options, services, this))
{
    m_fetch = new DescriptionFetch(m_connection->client(), m_services, m_scratchFolder, this);
    connect(m_fetch, &DescriptionFetch::finished, this, [this](const DescriptionOutcome &outcome) {
        // An outcome counts only while one is awaited: after close(), for instance, the state is
        // Closed and a late answer changes nothing.
        if (m_state != State::FetchingDescription)
            return;
        if (outcome.failed) {
            m_description.clear();
            emit descriptionChanged();
            // The status is set before the state, so a listener that reads everything on changed()
            // finds the message belonging to the new state.
            setStatus(outcome.message);
            setState(State::DescriptionFailed);
            return;
        }
        m_description = outcome.text;
        emit descriptionChanged();
        setStatus(QString(), false);
        setState(State::Browsing);
    });
}

ResultsController::~ResultsController() = default;

void ResultsController::start(const QString &author, const QString &title, const QString &isbn)
{
    // Without the option or a settings path the choices stay as they are, and close() writes none
    // back under the same condition.
    if (m_options.saveCheckedItems && !m_settingsPath.isEmpty())
        m_choices = readImportChoices(SettingsFile(m_settingsPath));
    m_source = m_options.descriptionService;
    m_text = buildSearchText(author, title, isbn);
    m_results.clear();
    m_thumbnails.clear();
    m_selected = -1;
    m_values = {};
    m_search =
        new SearchLoop(m_connection->client(), m_connection->searchRequest(m_text.search, m_scratchFolder), this);
    connect(m_search, &SearchLoop::resultFound, this,
            [this](int itemNumber, int totalResults, const LookupResult &result) {
                setStatus(LookupMessages::downloadingItem(itemNumber, totalResults));
                // Both lists grow together and before the signal, so the index passed on is valid
                // in each: the third result is announced as index 2.
                m_results.append(result);
                m_thumbnails.append(QByteArray());
                emit resultAdded(int(m_results.size()) - 1);
            });
    connect(m_search, &SearchLoop::thumbnailFetched, this, [this](int itemNumber, const QByteArray &picture) {
        // Item numbers count from 1 and list indexes from 0, so item 1 fills slot 0. The slot
        // exists because resultFound for the same item came first and appended it.
        m_thumbnails[itemNumber - 1] = picture;
        emit thumbnailChanged(itemNumber - 1);
    });
    connect(m_search, &SearchLoop::failed, this, [this](const QString &message) {
        setStatus(message);
        setState(State::SearchFailed);
        emit searchEnded();
    });
    connect(m_search, &SearchLoop::finished, this, [this] {
        const bool selectFirst = !m_results.isEmpty() && m_options.autoSelect;
        if (selectFirst)
            setStatus(LookupMessages::ProcessingDownloadedData);
        else
            setStatus(QString(), false);
        // The state must leave Searching before select(0) below, since fetchDescription() asks for
        // nothing while a search runs and the first result would stay without its description.
        setState(State::Browsing);
        emit searchEnded();
        if (!selectFirst)
            return;
        select(0);
        // Selecting may have started a description fetch, which shows its own message.
        if (m_state == State::Browsing)
            setStatus(QString(), false);
    });
    setStatus(LookupMessages::ImportingFromAmazon);
    setState(State::Searching);
    m_search->start();
}

bool ResultsController::busy() const
{
    return m_state == State::Searching || m_state == State::FetchingDescription || m_state == State::Importing;
}

bool ResultsController::controlsEnabled() const
{
    // Searching and FetchingDescription are missing here on purpose of use: results can be looked
    // through while either is under way.
    return m_state != State::SearchFailed && m_state != State::DescriptionFailed && m_state != State::Importing &&
           m_state != State::Closed;
}

bool ResultsController::importEnabled() const
{
    // Searching needs its own test because controlsEnabled() lets it through.
    if (!hasSelection() || !controlsEnabled() || m_state == State::Searching)
        return false;
    for (const bool ticked : m_choices) {
        if (ticked)
            return true;
    }
    return false;
}

void ResultsController::setStatus(const QString &text, bool visible)
{
    // Text and visibility are compared together, so hiding an unchanged text still counts as a
    // change, while repeating the same call emits nothing.
    if (m_status == text && m_statusVisible == visible)
        return;
    m_status = text;
    m_statusVisible = visible;
    emit statusChanged();
}

void ResultsController::setState(State state)
{
    m_state = state;
    emit changed();
}

void ResultsController::select(int index)
{
    // DescriptionFailed is not refused here, and retryDownload() has already returned to Browsing
    // when it calls this.
    if (m_state == State::SearchFailed || m_state == State::Closed || m_state == State::Importing)
        return;
    // An index outside the list clears the selection: with three results, 2 is kept, while 3 and
    // -1 both give -1.
    m_selected = (index >= 0 && index < m_results.size()) ? index : -1;
    // The values are rebuilt from the result, so edits made through setValue() for the earlier
    // selection are not carried over.
    m_values = m_selected < 0 ? ImportValues{} : valuesOf(m_results.at(m_selected));
    fetchDescription();
    emit changed();
}

void ResultsController::setChoice(ImportItem item, bool ticked)
{
    // The signal is needed because importEnabled() depends on the choices: ticking the first box
    // can enable the import, and clearing the last one disables it.
    m_choices[int(item)] = ticked;
    emit changed();
}

void ResultsController::setDescriptionSource(DescriptionService service)
{
    if (m_source == service)
        return;
    m_source = service;
    fetchDescription();
    emit changed();
}

void ResultsController::fetchDescription()
{
    // With nothing selected or descriptions switched off, as after a skip, the text is only
    // cleared and the state is left alone.
    if (m_selected < 0 || !m_options.enableDescriptions) {
        m_description.clear();
        emit descriptionChanged();
        return;
    }
    const LookupResult &result = m_results.at(m_selected);
    m_description.clear();
    emit descriptionChanged();
    // The search loop shares the client: while it runs, no description is asked for
    // (it selects the first result itself when it ends).
    if (m_state == State::Searching)
        return;
    // A fetch still under way for an earlier selection is dropped.
    if (m_state == State::FetchingDescription)
        m_connection->client().cancel();
    setStatus(DescriptionFetch::progressMessage(m_source));
    // The state is set before the fetch starts, since the handler in the constructor drops an
    // outcome that arrives in another state.
    setState(State::FetchingDescription);
    m_fetch->start(m_source, result.ean, result.productUrl);
}

void ResultsController::retryDownload()
{
    if (m_state != State::DescriptionFailed)
        return;
    setStatus(QString(), false);
    setState(State::Browsing);
    // A retry selects the same result again, which starts a new fetch. After a skip this is left
    // out, so the values stay as edited.
    if (!m_skipped)
        select(m_selected);
}

void ResultsController::skipDownload()
{
    if (m_state != State::DescriptionFailed)
        return;
    // Switched off in this object's copy of the options, and m_skipped tells close() to put the
    // starting value back.
    m_options.enableDescriptions = false;
    m_skipped = true;
    m_description.clear();
    emit descriptionChanged();
    emit searchEnded(); // the window hides the description controls
    retryDownload();
}

void ResultsController::importBook(LookupImportTarget &target)
{
    if (!importEnabled())
        return;
    setStatus(LookupMessages::ImportingFromAmazon);
    setState(State::Importing);
    const LookupResult &result = m_results.at(m_selected);
    if (!m_choices[int(ImportItem::Cover)]) {
        finishImport(target);
        return;
    }
    // The low quality option takes the thumbnail's address for the cover. A result without the
    // wanted address is imported without a picture.
    const QString url = m_options.importLowQualityCover() ? result.thumbnailUrl : result.largeImageUrl;
    if (url.isEmpty()) {
        finishImport(target);
        return;
    }
    const QString picture = m_scratchFolder + QStringLiteral("amazon.jpg");
    // The answer comes later, when this object may be gone, so the callback checks a guarded
    // pointer. The target is held by plain reference and must outlive the download.
    QPointer<ResultsController> self(this);
    m_connection->client().getPicture(
        QUrl(url),
        [self, &target, picture, result](const HttpAnswer &answer) {
            if (!self)
                return;
            // A failed download only leaves out the cover; the other values are imported all the
            // same.
            if (answer.ok)
                importCover(target, result, picture);
            self->finishImport(target);
        },
        picture);
}

void ResultsController::finishImport(LookupImportTarget &target)
{
    // The editor gets its values and is told of them before close() and imported(), because the
    // window accepts on that last signal.
    importValues(target.bookEditor(), m_choices, m_values, m_description);
    target.fieldsImported();
    setStatus(QString(), false);
    close();
    emit imported();
}

void ResultsController::close()
{
    // Later calls return here, so the choices are written once even if the window is closed again
    // after an import.
    if (m_state == State::Closed)
        return;
    m_connection->client().cancel();
    if (m_skipped)
        m_options.enableDescriptions = m_descriptionsAtStart;
    if (m_options.saveCheckedItems && !m_settingsPath.isEmpty()) {
        SettingsFile settings(m_settingsPath);
        writeImportChoices(settings, m_choices);
    }
    setState(State::Closed);
}

QString ResultsController::imageSearchAddress(const QString &host) const
{
    // Uses the trimmed display text, not the search text, which already carries percent escapes.
    return ImageSearchAddress(host, m_text.display);
}

QString ResultsController::webSearchAddress(const QString &host) const
{
    return WebSearchAddress(host, m_text.display);
}
