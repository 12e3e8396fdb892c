#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The outcome of one GET.
struct HttpAnswer
{
    bool ok = false; // a 2xx answer whose body was read in full
    int status = 0;  // the HTTP status, 0 when none arrived
    QByteArray body;
    QByteArray location; // the "Location" header of a redirect, which is never followed
    QString error;       // why it failed, for logs and tests
};

// Answers a request inside the program instead of over the network; returns false
// when the address is not its own.
using LocalAnswerer = std::function<bool(const QUrl &url, std::function<void(const HttpAnswer &)> done)>;

// The HTTP client one lookup window shares for all its requests: GET only, redirects
// are answers (never followed), a read that stays silent longer than the read time-out
// fails, cookies are kept between requests, and the lookup's headers go with each
// request. Everything runs on the event loop, so the caller's window stays responsive;
// cancel() drops whatever is in flight.
class LookupHttpClient : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        int readTimeoutMilliseconds = 30000;
        bool useProxy = false;
        QString proxyHost;
        int proxyPort = 8080;
        QString referer; // the LibraryThing site's home page
        qint64 maximumBodyBytes = 32 * 1024 * 1024;
    };

    explicit LookupHttpClient(const Settings &settings, QObject *parent = nullptr);
    ~LookupHttpClient() override;

    // Requests to addresses the answerer accepts never reach the network.
    void setLocalAnswerer(LocalAnswerer answerer) { m_local = std::move(answerer); }

    // Sends a GET; done runs once with the outcome, unless cancel() comes first. When
    // scratchFile is not empty, it is emptied now and receives the answer's body.
    void get(const QUrl &url, std::function<void(const HttpAnswer &)> done, const QString &scratchFile = QString());

    // Aborts every request in flight; their done functions are not run.
    void cancel();
    bool busy() const { return m_pending > 0; }

    const Settings &settings() const { return m_settings; }

    static QByteArray userAgent();

private:
    void finish(QNetworkReply *reply, const std::function<void(const HttpAnswer &)> &done, const QString &scratchFile);

    Settings m_settings;
    QNetworkAccessManager *m_network = nullptr;
    LocalAnswerer m_local;
    int m_generation = 0; // bumped by cancel(): answers of an older generation are dropped
    int m_pending = 0;
};

// Writes the bytes to the scratch file, replacing what it held.
void writeScratchFile(const QString &path, const QByteArray &bytes);
