/*
 * Collects the tables' changes in one shared log and passes them in batches to the journal writer.
 * Starting attaches log and commit hook to the session's catalogue; detaching undoes both, so the
 * session must outlive the controller.
 */
#include "app/JournalController.h"

#include "catalog/CatalogueSession.h"

JournalController::JournalController(CatalogueSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    m_timer.setInterval(kHandOverMs);
    connect(&m_timer, &QTimer::timeout, this, &JournalController::handOver);
}

JournalController::~JournalController()
{
    detach();
}

bool JournalController::start()
{
    const QString dataDir = m_session.dataDirectory().path;
    if (!m_writer.start(dataDir))
        return false;
    Catalogue &catalogue = m_session.catalogue();
    for (const TableId id : Schema::allTables())
        catalogue.table(id).SetChangeLog(&m_log, quint8(id));
    // At a save's commit point everything logged so far is in the save.
    catalogue.setCommitHook([this] {
        // Otherwise changes already saved would go into the new journal too.
        m_log.clear();
        m_writer.restart();
    });
    m_timer.start();
    return true;
}

void JournalController::handOver()
{
    if (m_log.empty() || !m_writer.isRunning())
        return;
    // Swapping empties m_log but keeps its address, which the tables hold.
    TableChangeLog taken;
    taken.swap(m_log);
    m_writer.append(std::move(taken));
}

void JournalController::detach()
{
    m_timer.stop();
    Catalogue &catalogue = m_session.catalogue();
    for (const TableId id : Schema::allTables())
        catalogue.table(id).SetChangeLog(nullptr, 0);
    catalogue.setCommitHook({});
}

void JournalController::stop(bool saved)
{
    if (!m_writer.isRunning())
        return;
    // Logged changes must reach the writer before it stops.
    handOver();
    detach();
    m_writer.stop(saved);
}
