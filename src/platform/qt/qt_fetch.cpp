/*
 * Downloads an address into memory and sorts the outcome into one status, with a reason in German
 * for many failures. The address is checked as given and as Qt parsed it. Then each round of the
 * loop sends one request, waits for it in a local event loop, and either returns a result or goes
 * on to the redirect's target after the parsed check. The signal handlers and a timer share four
 * stop flags and two clocks with that loop: they set a flag and abort the reply, and the code
 * after the wait turns the flag into the status.
 */
#include "platform/qt/qt_fetch.h"

#include "platform/web_address.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace zw {

namespace {

// The rule of web_address.h, on the address as Qt will use it: its parsed, normalised form
// (a host written with escapes is judged as what it names).
Status checkParsed(const QUrl& u) {
    if (!u.isValid() || u.host().isEmpty())
        return failure("keine gültige http- oder https-Adresse");
    return checkAddress(u.toString(QUrl::FullyEncoded).toStdString());
}

constexpr int kMaxRedirects = 10;

// The German reason for a transport error that is not a plain failed connection.
std::string unreadableReason(QNetworkReply::NetworkError error, const QString& text,
                             int httpStatus) {
    // Tested before the error code, so that damaged packing is named as such whatever code came
    // with it.
    if (text.startsWith("Decompression failed", Qt::CaseInsensitive))
        return "die gepackte Antwort (gzip) ist beschädigt";
    switch (error) {
        case QNetworkReply::RemoteHostClosedError:
            // Closed without a status line: whatever came was no HTTP.
            if (httpStatus == 0) return "der Server hat keine HTTP-Antwort gegeben";
            // An empty reason means "no special case": the caller then reports Failed with Qt's
            // own text, as for a connection that broke off after the status line.
            return {};
        case QNetworkReply::ProtocolFailure:
            return "der Server hat keine HTTP-Antwort gegeben";
        case QNetworkReply::UnknownContentError:
            return "die Antwort des Servers ist nicht lesbar";
        default:
            return {};
    }
}

}  // namespace

FetchResult fetchWithQt(const std::string& url, const FetchLimits& limits,
                        const FetchProgress& progress) {
    FetchResult r;
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    // Both forms have to pass, the string as written and the URL Qt made of it; a refusal here
    // returns before any request is sent.
    Status allowed = checkAddress(url);
    if (allowed) allowed = checkParsed(address);
    if (!allowed) {
        r.status = FetchResult::Status::Refused;
        r.reason = allowed.why();
        return r;
    }
    QNetworkAccessManager net;
    bool cancelled = false, tooLarge = false, idle = false, tooSlow = false;
    std::int64_t received = 0, total = -1;
    // The two time limits span every redirect: they are kept here, not by Qt.
    QElapsedTimer sinceData, sinceStart;
    sinceData.start();
    sinceStart.start();
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(address);
        // Redirects are followed here, one by one, so that the rule holds for every target.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // The cap on the unpacked size is ours: Qt's own check against packed archives
        // reports only "Decompression failed".
        request.setDecompressedSafetyCheckThreshold(-1);
        QNetworkReply* reply = net.get(request);
        QEventLoop loop;
        received = 0;
        total = -1;
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
            sinceData.restart();
            // A server that announces too much is not read at all.
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // Without a Content-Length header this test is skipped, and the running count in
            // downloadProgress enforces the limit instead.
            if (length.isValid() && length.toLongLong() > limits.maxBytes) {
                tooLarge = true;
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                         [&](qint64 got, qint64 of) {
                             // Progress that brings no new bytes does not count as life, so a
                             // stalled server still runs into idleMs.
                             if (got != received) sinceData.restart();
                             received = got;
                             total = of;
                             if (got > limits.maxBytes && !tooLarge) {
                                 tooLarge = true;
                                 reply->abort();
                             }
                         });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The caller's windows stay alive and its cancel is heard, also while no data arrive.
        QTimer tick;
        tick.setInterval(100);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            // Once a flag is set the tick does nothing more, so at most one cause is recorded here
            // and the reply is not aborted twice.
            if (cancelled || tooLarge || idle || tooSlow) return;
            if (progress && !progress(received, total))
                cancelled = true;
            else if (sinceData.elapsed() > limits.idleMs)
                idle = true;
            else if (sinceStart.elapsed() > limits.totalMs)
                tooSlow = true;
            else
                return;
            reply->abort();
        });
        tick.start();
        // A reply that has already finished sends no further signal to end the loop, so exec()
        // would wait for a quit that does not come.
        if (!reply->isFinished()) loop.exec();
        tick.stop();

        // A fresh result for each round, so that nothing of a redirect's answer is left in the
        // next one.
        r = FetchResult{};
        r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.received = received;
        const QNetworkReply::NetworkError error = reply->error();
        const QString errorText = reply->errorString();
        const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        // Declared after the loop and the timer, so the reply is destroyed before them on return
        // as well as on continue.
        std::unique_ptr<QNetworkReply> done(reply);
        // Our own flags come first: abort() leaves an error on the reply too, which would
        // otherwise be reported as a plain failure.
        if (cancelled) {
            r.status = FetchResult::Status::Cancelled;
        } else if (tooLarge) {
            r.status = FetchResult::Status::TooLarge;
        } else if (idle) {
            r.status = FetchResult::Status::TimedOut;
        } else if (tooSlow) {
            r.status = FetchResult::Status::TooSlow;
        } else if (r.httpStatus >= 300 && r.httpStatus < 400 && target.isValid()) {
            // A relative target counts from the address of this round, not from the one the caller
            // gave.
            const QUrl next = address.resolved(target.toUrl());
            Status followed = checkParsed(next);
            // Compared hop by hop: in a chain http, https, http the first redirect is followed and
            // the second is refused.
            if (followed && address.scheme().toLower() == "https" &&
                next.scheme().toLower() == "http")
                followed = failure("eine Weiterleitung von https auf http wird nicht befolgt");
            // The count starts at 0, so the tenth redirect (redirects is 9) is still followed and
            // the eleventh (10) is refused; that makes at most eleven requests.
            if (followed && redirects >= kMaxRedirects)
                followed = failure("zu viele Weiterleitungen (eine Schleife?)");
            if (followed) {
                address = next;
                // The next server gets a full idle period, while sinceStart runs on across all
                // redirects.
                sinceData.restart();
                continue;
            }
            r.status = FetchResult::Status::Refused;
            r.reason = followed.why() + " (Weiterleitung auf " +
                       next.toDisplayString().toStdString() + ")";
        } else if (r.httpStatus >= 400) {
            // Decided before the transport errors, because Qt also sets an error for such a
            // status.
            r.status = FetchResult::Status::HttpError;
            r.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute)
                           .toString()
                           .toStdString();
        } else if (std::string unreadable = unreadableReason(error, errorText, r.httpStatus);
                   !unreadable.empty()) {
            r.status = FetchResult::Status::Unreadable;
            r.reason = unreadable;
        } else if (error != QNetworkReply::NoError) {
            r.status = FetchResult::Status::Failed;
            r.reason = errorText.toStdString();
        } else if (r.httpStatus >= 300) {
            r.status = FetchResult::Status::Unreadable;
            r.reason = "eine Weiterleitung ohne Ziel (HTTP " + std::to_string(r.httpStatus) + ")";
        } else {
            const QByteArray body = reply->readAll();
            // The last check is on the bytes in hand; a body of exactly maxBytes is accepted.
            if (body.size() > limits.maxBytes) {
                r.status = FetchResult::Status::TooLarge;
            } else {
                r.status = FetchResult::Status::Ok;
                r.body.assign(body.constData(), std::size_t(body.size()));
            }
        }
        return r;
    }
}

}  // namespace zw
