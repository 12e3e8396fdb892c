#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The outcome of one GET.
struct HttpAnswer
{
    bool ok = false; // a 2xx answer whose body was read in full
    int status = 0;  // the HTTP status, 0 when none arrived
    QByteArray body;
    QByteArray location; // the "Location" header of a redirect that was not followed
    QString error;       // why it failed, for logs and tests
};

// Answers a request inside the program instead of over the network; returns false
// when the address is not its own.
using LocalAnswerer = std::function<bool(const QUrl &url, std::function<void(const HttpAnswer &)> done)>;

// The HTTP client one lookup window shares for all its requests: GET only, redirects
// are answers (not followed, except for pictures), a read that stays silent longer than
// the read time-out fails, cookies are kept between requests, and the lookup's headers
// go with each request. Everything runs on the event loop, so the caller's window stays responsive;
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
        // When above 0, the whole request (redirects followed included) fails when its
        // answer is not in by then, however steadily bytes arrive.
        int deadlineMilliseconds = 0;
    };

    // What a redirect answer does: it is the answer (and counts as a failure), or, for
    // pictures, which picture services serve from elsewhere, it is followed.
    enum class Redirects
    {
        Answer,
        Follow
    };
    // Redirects followed at most; one more is a failure. A redirect loop ends so too.
    static constexpr int kMaximumRedirects = 5;

    explicit LookupHttpClient(const Settings &settings, QObject *parent = nullptr);
    // A client on a network manager shared with others (the lookup service's): the
    // manager's proxy and cookies are its owner's, and cancel() aborts only this client's
    // requests.
    LookupHttpClient(const Settings &settings, QNetworkAccessManager *network, QObject *parent = nullptr);
    ~LookupHttpClient() override;

    // Requests to addresses the answerer accepts never reach the network.
    void setLocalAnswerer(LocalAnswerer answerer) { m_local = std::move(answerer); }

    // Sends a GET; done runs once with the outcome, unless cancel() comes first. When
    // scratchFile is not empty, it is emptied now and receives the answer's body.
    void get(const QUrl &url, std::function<void(const HttpAnswer &)> done, const QString &scratchFile = QString());
    // A picture's GET: like get(), but a redirect to an http or https address (a
    // relative one is taken from the address that answered) is followed, up to
    // kMaximumRedirects times. The body limit counts every byte received on the way.
    void getPicture(const QUrl &url, std::function<void(const HttpAnswer &)> done,
                    const QString &scratchFile = QString());

    // Aborts every request in flight; their done functions are not run.
    void cancel();
    bool busy() const { return m_pending > 0; }

    const Settings &settings() const { return m_settings; }

    static QByteArray userAgent();

private:
    struct Transfer;

    void get(const QUrl &url, std::function<void(const HttpAnswer &)> done, const QString &scratchFile,
             Redirects redirects);
    void send(const std::shared_ptr<Transfer> &transfer);
    void finish(QNetworkReply *reply, const std::shared_ptr<Transfer> &transfer);
    void finishWithoutReply(const std::shared_ptr<Transfer> &transfer);

    Settings m_settings;
    QPointer<QNetworkAccessManager> m_network;
    QList<QPointer<QNetworkReply>> m_replies; // this client's requests in flight
    LocalAnswerer m_local;
    int m_generation = 0; // bumped by cancel(): answers of an older generation are dropped
    int m_pending = 0;
};

// Writes the bytes to the scratch file, replacing what it held.
void writeScratchFile(const QString &path, const QByteArray &bytes);
