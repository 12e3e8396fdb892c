#pragma once

#include "store/JournalWriter.h"

#include <QObject>
#include <QTimer>

class CatalogueSession;

// Keeps a journal of every change the window makes to the catalogue: the tables log their
// changes as they happen, and a timer hands what was logged to the journal writer, which
// writes and syncs it on its own thread, so a change is on the disk within
// kHandOverMs plus one sync of the command that made it. Each save folds the journal in
// and begins it again; a close that saved removes it.
class JournalController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kHandOverMs = 250;

    explicit JournalController(CatalogueSession &session, QObject *parent = nullptr);
    ~JournalController() override;

    // Starts journalling the tables as they are on disk now (the session has just saved
    // or loaded them). False when the journal file cannot be made.
    bool start();
    // Hands the logged changes over (what the timer does); tests call it instead of waiting.
    void handOver();
    // Stops after handing over and writing what is left; removes the journal when the
    // catalogue was saved with nothing left to replay.
    void stop(bool saved);

    bool isRunning() const { return m_writer.isRunning(); }
    int intervalMs() const { return m_timer.interval(); }
    JournalWriter &writer() { return m_writer; }
    // Changes logged and not yet handed over.
    size_t pending() const { return m_log.size(); }

private:
    void detach();

    CatalogueSession &m_session;
    TableChangeLog m_log;
    JournalWriter m_writer;
    QTimer m_timer;
};
