/*
 * Answers HTTP requests on the loopback address from a table the test fills, in a thread that
 * takes one connection at a time. serve() accepts and closes, handle() reads a request, notes it
 * and sends the reply stored for its path, and relay() carries a TLS connection to another port.
 * The test and the thread share the table, the counts and the last agent under mutex_; the stop
 * flag and the TLS port are atomic.
 */
#include "testing/testserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The port is left 0 in the address, so the system picks a free one and getsockname reads it back.
// On failure *port is not set.
int listenon(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      listen(fd, 16) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  *port = ntohs(a.sin_port);
  return fd;
}

// Waits up to `ms` for the socket to be readable (or closed by the peer).
bool readable(int fd, int ms) {
  pollfd p = {fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

testserver::testserver() {
  // Listening starts before the thread, so the port is known, and clients can connect, once the
  // constructor returns.
  listener_ = listenon(&port_);
  thread_ = std::thread([this] { serve(); });
}

testserver::~testserver() {
  stop_ = true;
  // The thread uses the listener until it ends, so the join comes before the close.
  thread_.join();
  if (listener_ >= 0) close(listener_);
}

void testserver::answer(const std::string& path, const std::string& response, int delayms) {
  std::lock_guard<std::mutex> lock(mutex_);
  responses_[path] = {response, delayms};
}

void testserver::relaytls(int port) {
  std::lock_guard<std::mutex> lock(mutex_);
  tlsport_ = port;
}

int testserver::requests(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A path not yet asked for is entered with a count of 0.
  return counts_[path];
}

std::string testserver::lastagent() {
  std::lock_guard<std::mutex> lock(mutex_);
  return agent_;
}

std::string testserver::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string testserver::ok(const std::string& body, const std::string& headers) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

void testserver::serve() {
  while (!stop_ && listener_ >= 0) {
    // The short wait makes the loop look at stop_ about every 50 ms.
    if (!readable(listener_, 50)) continue;
    int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    handle(c);
    close(c);
  }
}

// Both ways until either side closes, or the server stops.
void testserver::relay(int c) {
  int to = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(tlsport_);
  if (to < 0 || connect(to, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (to >= 0) close(to);
    return;
  }
  pollfd p[2] = {{c, POLLIN, 0}, {to, POLLIN, 0}};
  char buf[4096];
  while (!stop_) {
    if (poll(p, 2, 50) <= 0) continue;
    // One side is read each turn, the client first; the other stays readable for the next poll.
    int from = p[0].revents ? 0 : 1;
    ssize_t n = read(p[from].fd, buf, sizeof buf);
    if (n <= 0 || write(p[1 - from].fd, buf, n) != n) break;
  }
  close(to);
}

void testserver::handle(int c) {
  std::string request;
  char buf[4096];
  unsigned char first = 0;
  // MSG_PEEK leaves the byte in the socket, so the TLS server gets the handshake whole. 0x16 is
  // the TLS record type for a handshake.
  if (tlsport_ && readable(c, 5000) && recv(c, &first, 1, MSG_PEEK) == 1 && first == 0x16) {
    relay(c);
    return;
  }
  while (request.find("\r\n\r\n") == std::string::npos && readable(c, 5000)) {
    ssize_t n = read(c, buf, sizeof buf);
    if (n <= 0) return;
    request.append(buf, n);
  }
  // "GET /path HTTP/1.1"
  size_t sp = request.find(' ');
  // In "GET /a HTTP/1.1" the blanks are at 3 and 6, so this takes 2 characters from 4: /a.
  std::string path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
  reply response = {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                    0};
  {
    // The lock covers only the bookkeeping and the copy of the reply, so the test can call in
    // during a delay.
    std::lock_guard<std::mutex> lock(mutex_);
    counts_[path]++;
    size_t ua = request.find("\r\nUser-Agent: ");
    agent_ = ua == std::string::npos
                 ? ""
                 : request.substr(ua + 14, request.find("\r\n", ua + 14) - ua - 14);
    auto r = responses_.find(path);
    if (r != responses_.end()) response = r->second;
  }
  // Until the client gives up, or the server stops.
  for (int waited = 0; response.response == "hang" || waited < response.delayms; waited += 50)
    if (stop_ || readable(c, 50)) return;
  const std::string& bytes = response.response;
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = write(c, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += n;
  }
  // Ends the response for the client while this side can still wait for it to close.
  shutdown(c, SHUT_WR);
  // Lets the client read it all before the connection is closed.
  readable(c, 1000);
}

// Nothing reserves the port once it is closed here.
int closedport() {
  int port = 0, fd = listenon(&port);
  close(fd);
  return port;
}

bool listening(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  bool ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (fd >= 0) close(fd);
  return ok;
}
