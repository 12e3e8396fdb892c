#include "lookup/LookupHttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

void writeScratchFile(const QString &path, const QByteArray &bytes)
{
    // An empty path means no scratch copy was asked for. A file that cannot be opened is passed
    // over silently, so the request still gets its answer.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

LookupHttpClient::LookupHttpClient(const Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_network(new QNetworkAccessManager(this))
{
    m_network->setCookieJar(new QNetworkCookieJar(m_network));
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Without the option no proxy is used at all, whatever the environment says.
    if (m_settings.useProxy && !m_settings.proxyHost.isEmpty())
        m_network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_settings.proxyHost,
                                          quint16(qBound(0, m_settings.proxyPort, 65535))));
    else
        m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

LookupHttpClient::LookupHttpClient(const Settings &settings, QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_settings(settings), m_network(network)
{
}

LookupHttpClient::~LookupHttpClient()
{
    cancel();
}

QByteArray LookupHttpClient::userAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (Windows; U; Windows NT 6.0; en-US; rv:1.9.0.10) Gecko/2009042316 "
                             "Firefox/3.0.10 (.NET CLR 3.5.30729)");
}

namespace {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

// One GET and the redirects it follows.
struct LookupHttpClient::Transfer
{
    QUrl url; // the address asked now
    std::function<void(const HttpAnswer &)> done;
    QString scratchFile;
    Redirects redirects = Redirects::Answer;
    int generation = 0;
    int redirectsFollowed = 0;
    qint64 bytesBefore = 0; // received in the answers of earlier hops
    QDeadlineTimer deadline = QDeadlineTimer::Forever;
};

void LookupHttpClient::get(const QUrl &url, std::function<void(const HttpAnswer &)> done, const QString &scratchFile)
{
    get(url, std::move(done), scratchFile, Redirects::Answer);
}

void LookupHttpClient::getPicture(const QUrl &url, std::function<void(const HttpAnswer &)> done,
                                  const QString &scratchFile)
{
    get(url, std::move(done), scratchFile, Redirects::Follow);
}

void LookupHttpClient::get(const QUrl &url, std::function<void(const HttpAnswer &)> done, const QString &scratchFile,
                           Redirects redirects)
{
    writeScratchFile(scratchFile, QByteArray());
    const int generation = m_generation;
    ++m_pending;
    if (m_local) {
        QPointer<LookupHttpClient> self(this);
        // Delivered on a later turn of the event loop, as a network answer would be, so
        // callers never see their callback run inside get().
        auto answered = [self, generation, done, scratchFile](const HttpAnswer &answer) {
            if (!self)
                return;
            QMetaObject::invokeMethod(
                self,
                [self, generation, done, scratchFile, answer] {
                    if (!self || self->m_generation != generation)
                        return;
                    --self->m_pending;
                    if (answer.ok)
                        writeScratchFile(scratchFile, answer.body);
                    done(answer);
                },
                Qt::QueuedConnection);
        };
        if (m_local(url, answered))
            return;
    }
    if (!isWebAddress(url)) {
        // Answered on the next turn of the event loop, as a network failure would be.
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, url] {
                if (m_generation != generation)
                    return;
                --m_pending;
                HttpAnswer answer;
                answer.error = QCoreApplication::translate("LookupHttpClient", "not a web address: ") + url.toString();
                done(answer);
            },
            Qt::QueuedConnection);
        return;
    }

    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->done = std::move(done);
    transfer->scratchFile = scratchFile;
    transfer->redirects = redirects;
    transfer->generation = generation;
    if (m_settings.deadlineMilliseconds > 0)
        transfer->deadline = QDeadlineTimer(m_settings.deadlineMilliseconds);
    send(transfer);
}

void LookupHttpClient::send(const std::shared_ptr<Transfer> &transfer)
{
    QNetworkRequest request(transfer->url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("Referer", m_settings.referer.toUtf8());
    request.setRawHeader("User-Agent", userAgent());
    request.setTransferTimeout(m_settings.readTimeoutMilliseconds);
    // Redirects are never followed by the network layer: the ones a picture may follow
    // are checked and sent again here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_network) {
        // The shared network manager is gone: its owner is ending.
        QMetaObject::invokeMethod(
            this, [this, transfer] { finishWithoutReply(transfer); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply *reply = m_network->get(request);
    m_replies.append(reply);
    reply->setProperty("shelvanaGeneration", transfer->generation);
    if (!transfer->deadline.isForever()) {
        // One time limit for the whole answer: the read time-out alone lets a source that
        // sends a byte now and then, or headers without end, hold the request for good.
        QTimer::singleShot(qMax<qint64>(0, transfer->deadline.remainingTime()), reply, [reply] {
            reply->setProperty("shelvanaDeadline", true);
            reply->abort();
        });
    }
    const qint64 limit = m_settings.maximumBodyBytes - transfer->bytesBefore;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
        reply->setProperty("shelvanaReceived", received);
        if (received > limit) {
            reply->setProperty("shelvanaTooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, transfer] { finish(reply, transfer); });
}

void LookupHttpClient::finishWithoutReply(const std::shared_ptr<Transfer> &transfer)
{
    if (transfer->generation != m_generation)
        return;
    --m_pending;
    HttpAnswer answer;
    answer.error = QCoreApplication::translate("LookupHttpClient", "the network is not available");
    transfer->done(answer);
}

void LookupHttpClient::finish(QNetworkReply *reply, const std::shared_ptr<Transfer> &transfer)
{
    reply->deleteLater();
    m_replies.removeAll(reply);
    if (reply->property("shelvanaGeneration").toInt() != m_generation)
        return;
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.location = reply->rawHeader("Location");
    const bool tooLarge = reply->property("shelvanaTooLarge").toBool();
    if (!tooLarge && reply->error() == QNetworkReply::NoError && transfer->redirects == Redirects::Follow &&
        isRedirect(answer.status)) {
        const QUrl next = transfer->url.resolved(QUrl(QString::fromUtf8(answer.location).trimmed()));
        if (answer.location.trimmed().isEmpty() || !isWebAddress(next)) {
            answer.error = QCoreApplication::translate("LookupHttpClient", "a redirect to no web address: ") +
                           QString::fromUtf8(answer.location);
        } else if (transfer->redirectsFollowed >= kMaximumRedirects) {
            answer.error =
                QCoreApplication::translate("LookupHttpClient", "more than %1 redirects").arg(kMaximumRedirects);
        } else {
            ++transfer->redirectsFollowed;
            transfer->bytesBefore +=
                qMax(reply->property("shelvanaReceived").toLongLong(), qint64(reply->bytesAvailable()));
            transfer->url = next;
            send(transfer);
            return;
        }
    } else if (reply->property("shelvanaDeadline").toBool()) {
        answer.error = QCoreApplication::translate("LookupHttpClient", "no full answer within %1 s")
                           .arg(m_settings.deadlineMilliseconds / 1000.0);
    } else if (tooLarge) {
        answer.error = QCoreApplication::translate("LookupHttpClient", "the answer is too large");
    } else if (reply->error() != QNetworkReply::NoError) {
        answer.error = reply->errorString();
    } else if (answer.status < 200 || answer.status > 299) {
        answer.error = QCoreApplication::translate("LookupHttpClient", "HTTP status %1").arg(answer.status);
    } else {
        answer.body = reply->readAll();
        answer.ok = true;
        writeScratchFile(transfer->scratchFile, answer.body);
    }
    --m_pending;
    transfer->done(answer);
}

void LookupHttpClient::cancel()
{
    ++m_generation;
    m_pending = 0;
    const QList<QPointer<QNetworkReply>> replies = std::exchange(m_replies, {});
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply)
            reply->abort();
    }
}
