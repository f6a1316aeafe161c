/*
 * Runs one HTTP or HTTPS transfer to its end and hands back the body or the reason there is none.
 * Signal handlers tied to a local event loop share a few flags and counters by reference, and each
 * of them may abort the reply. An abort ends the loop through the reply's finished signal, and the
 * code after the loop turns flags, HTTP status and network error into one result.
 */
#include "platform/qt/qt_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace zw {

FetchResult fetchWithQt(const std::string& url, std::int64_t maxBytes, int timeoutMs,
                        const FetchProgress& progress) {
    FetchResult r;
    const QUrl address(QString::fromStdString(url));
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != "https" && scheme != "http")) {
        r.reason = "keine gültige Adresse";
        return r;
    }
    QNetworkAccessManager net;
    net.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = net.get(request);
    QEventLoop loop;
    bool cancelled = false, tooLarge = false;
    // A total of -1 stands for an unknown length, the value Qt also reports when the server names
    // none.
    std::int64_t received = 0, total = -1;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // A server that announces too much is not read at all.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 got, qint64 of) {
        received = got;
        total = of;
        // Catches a body that grows past the limit without an announced length; the flag keeps the
        // abort from being issued twice.
        if (got > maxBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The caller's windows stay alive and its cancel is heard, also while no data arrive.
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (!cancelled && !tooLarge && progress && !progress(received, total)) {
            cancelled = true;
            reply->abort();
        }
    });
    tick.start();
    // A reply that is already finished would send no further signal to end the loop.
    if (!reply->isFinished()) loop.exec();
    tick.stop();

    r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.received = received;
    const QNetworkReply::NetworkError error = reply->error();
    // The order matters: our own aborts also show up as OperationCanceledError, so the flags are
    // asked first and only then is that error read as a timeout.
    if (cancelled) {
        r.status = FetchResult::Status::Cancelled;
    } else if (tooLarge) {
        r.status = FetchResult::Status::TooLarge;
    } else if (r.httpStatus >= 400) {
        r.status = FetchResult::Status::HttpError;
        r.reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    } else if (error == QNetworkReply::OperationCanceledError ||
               error == QNetworkReply::TimeoutError) {
        // Only the transfer timeout aborts a reply that we did not abort ourselves.
        r.status = FetchResult::Status::TimedOut;
    } else if (error != QNetworkReply::NoError) {
        r.status = FetchResult::Status::Failed;
        r.reason = reply->errorString().toStdString();
    } else {
        const QByteArray body = reply->readAll();
        // Last check on what was really read, whatever the progress signals reported.
        if (body.size() > maxBytes) {
            r.status = FetchResult::Status::TooLarge;
        } else {
            r.status = FetchResult::Status::Ok;
            r.body.assign(body.constData(), std::size_t(body.size()));
        }
    }
    reply->deleteLater();
    return r;
}

}  // namespace zw
