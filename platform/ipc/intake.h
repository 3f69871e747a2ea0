// A server's intake of new conversations. A peer that opens connections and says nothing, or
// opens them without end, must neither fill the listening socket's backlog (new clients would
// be refused with EAGAIN) nor use up the process's descriptors: every waiting connection is
// taken at once, conversations are bounded, and one that has sent no whole frame yet makes room
// for a newer one.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ipc/channel.h"
#include "platform/ipc/peer.h"

namespace ipc {

// Conversations one listening socket keeps at once.
constexpr std::size_t kMaxConversations = 64;

// Accepts every connection waiting on `listenFd` from a process of this user into
// `conversations` (each made as Conversation(fd), holding a Channel `channel`). At the limit the
// oldest conversation that has sent no whole frame yet is dropped for the new one (a client
// sends its first frame at once); when every one has spoken the new connection is closed.
template <typename Conversation>
void admit(int listenFd, std::vector<std::unique_ptr<Conversation>>& conversations,
           std::size_t most = kMaxConversations) {
  for (;;) {
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!peerIsSameUser(fd)) {
      ::close(fd);
      continue;
    }
    std::erase_if(conversations, [](const auto& c) { return !c->channel.alive(); });
    if (conversations.size() >= most) {
      auto silent = std::find_if(conversations.begin(), conversations.end(),
                                 [](const auto& c) { return !c->channel.heard(); });
      if (silent == conversations.end()) {
        ::close(fd);
        continue;
      }
      conversations.erase(silent);  // in order of arrival: the first silent one is the oldest
    }
    conversations.push_back(std::make_unique<Conversation>(fd));
  }
}

}  // namespace ipc
