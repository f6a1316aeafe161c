/*
 * Answers HTTP requests on a loopback socket from one background thread, one connection at a time.
 * The constructor binds and listens before starting that thread, so the port is known and clients
 * can connect once it returns. The serve() overloads and redirect() fill a map of replies under a
 * mutex; loop() copies the reply for the requested path out under the same mutex and sends it
 * unlocked. The destructor raises a stop flag and waits for the loop to notice it.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zw {

LocalHttpServer::LocalHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one.
    addr.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { loop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The socket is closed only after the join, because loop() polls and accepts on it until then.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
}

void LocalHttpServer::serve(const std::string& path, std::string body) {
    serve(path, std::move(body), 0, 0);
}

void LocalHttpServer::serve(const std::string& path, std::string body, int delayMs,
                            std::size_t announced) {
    Reply r;
    r.body = std::move(body);
    r.delayMs = delayMs;
    r.announced = announced;
    serve(path, std::move(r));
}

// May be called while the server runs; a second reply for the same path replaces the first.
void LocalHttpServer::serve(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[path] = std::move(reply);
}

void LocalHttpServer::redirect(const std::string& path, const std::string& location) {
    Reply r;
    r.status = "302 Found";
    r.headers = "Location: " + location + "\r\n";
    serve(path, std::move(r));
}

void LocalHttpServer::loop() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // Wakes every 50 ms to look at stop_ again; a blocking accept() would hold up the
        // destructor's join.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buf[4096];
        // The head may arrive in pieces. Reading ends at its blank line, at 64 KiB, on a closed
        // connection or after 2 s of silence, and whatever came is still answered.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 2000) <= 0) break;
            const ssize_t got = ::recv(client, buf, sizeof buf, 0);
            if (got <= 0) break;
            request.append(buf, std::size_t(got));
        }
        ++requests_;
        std::string path;
        // In "GET /a HTTP/1.0" the second space is at 6, so 6 - 4 = 2 characters are taken: "/a".
        // Other methods leave the path empty.
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        Reply reply;
        reply.status = "404 Not Found";
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = pages_.find(path);
            if (it != pages_.end()) reply = it->second;
        }
        // Waits in small steps, so that the server stops soon when the test ends.
        auto pause = [this](int ms) {
            for (int waited = 0; waited < ms && !stop_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, ms)));
        };
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return instead of a SIGPIPE that would end the test process.
        auto send = [client](const std::string& out) {
            std::size_t sent = 0;
            while (sent < out.size()) {
                const ssize_t n =
                    ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) return false;
                sent += std::size_t(n);
            }
            return true;
        };
        pause(reply.delayMs);
        const std::string head =
            reply.raw ? std::string()
                      : "HTTP/1.0 " + reply.status + "\r\nContent-Length: " +
                            std::to_string(reply.announced ? reply.announced : reply.body.size()) +
                            "\r\nContent-Type: application/octet-stream\r\n" + reply.headers +
                            "Connection: close\r\n\r\n";
        if (reply.dripMs <= 0) {
            send(head + reply.body);
        } else if (send(head)) {
            for (char c : reply.body) {
                if (stop_ || !send(std::string(1, c))) break;
                pause(reply.dripMs);
            }
        }
        ::close(client);
    }
}

}  // namespace zw
