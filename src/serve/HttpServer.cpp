#include "serve/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/Questions.h"
#include "serve/Assets.h"
#include "serve/HttpFraming.h"
#include "serve/HttpReply.h"
#include "serve/RequestTarget.h"
#include "serve/ServedRig.h"

namespace wavco {

namespace {

enum class RouteKind { Asset, Status, OpenApi, Rig, Question };

struct RouteEntry {
  const char* path;
  RouteKind kind;
  const std::string_view* asset;
  const char* contentType;
  ApiQuestion question;
};

// Every path the server answers; nothing else is served, and no path reaches a file.
const RouteEntry Routes[] = {
    {"/", RouteKind::Asset, &DashboardPage, "text/html; charset=utf-8", ApiQuestion::Chart},
    {"/index.html", RouteKind::Asset, &DashboardPage, "text/html; charset=utf-8",
     ApiQuestion::Chart},
    {"/dashboard.js", RouteKind::Asset, &DashboardScript, "text/javascript; charset=utf-8",
     ApiQuestion::Chart},
    {"/dashboard.css", RouteKind::Asset, &DashboardStyle, "text/css; charset=utf-8",
     ApiQuestion::Chart},
    {"/favicon.svg", RouteKind::Asset, &DashboardIcon, "image/svg+xml", ApiQuestion::Chart},
    {"/api/status", RouteKind::Status, nullptr, "application/json", ApiQuestion::Chart},
    {"/api/openapi.json", RouteKind::OpenApi, nullptr, "application/json", ApiQuestion::Chart},
    {"/api/rig", RouteKind::Rig, nullptr, "application/json", ApiQuestion::Chart},
    {"/api/chart", RouteKind::Question, nullptr, nullptr, ApiQuestion::Chart},
    {"/api/bands", RouteKind::Question, nullptr, nullptr, ApiQuestion::Bands},
    {"/api/openings", RouteKind::Question, nullptr, nullptr, ApiQuestion::Openings},
    {"/api/places", RouteKind::Question, nullptr, nullptr, ApiQuestion::Places},
    {"/api/sunspots", RouteKind::Question, nullptr, nullptr, ApiQuestion::Sunspots},
    {"/api/plot.svg", RouteKind::Question, nullptr, nullptr, ApiQuestion::PlotSvg},
    {"/api/plot.png", RouteKind::Question, nullptr, nullptr, ApiQuestion::PlotPng},
    {"/api/map.png", RouteKind::Question, nullptr, nullptr, ApiQuestion::MapPng},
    {"/api/map.svg", RouteKind::Question, nullptr, nullptr, ApiQuestion::MapSvg},
    {"/api/map.json", RouteKind::Question, nullptr, nullptr, ApiQuestion::MapJson},
    {"/api/map.csv", RouteKind::Question, nullptr, nullptr, ApiQuestion::MapCsv},
};

// An asset's tag for conditional requests: the program's version and a hash of its bytes,
// computed once.
const std::string& AssetTag(const std::string_view* asset) {
  static const auto tags = [] {
    std::vector<std::pair<const std::string_view*, std::string>> all;
    for (const std::string_view* each :
         {&DashboardPage, &DashboardScript, &DashboardStyle, &DashboardIcon}) {
      all.emplace_back(each, "\"" + std::string(ProgramVersion()) + "-" +
                                 std::to_string(std::hash<std::string_view>{}(*each)) + "\"");
    }
    return all;
  }();
  for (const auto& [each, tag] : tags) {
    if (each == asset) return tag;
  }
  static const std::string none;
  return none;
}

std::string ClientAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (info == nullptr || info->client_addr == nullptr) return "-";
  char text[INET6_ADDRSTRLEN] = "-";
  if (info->client_addr->sa_family == AF_INET) {
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, text,
                sizeof text);
  } else if (info->client_addr->sa_family == AF_INET6) {
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(info->client_addr)->sin6_addr,
                text, sizeof text);
  }
  return text;
}

Reply Document(std::string body, const char* contentType, bool momentary) {
  Reply reply;
  reply.contentType = contentType;
  reply.body = std::make_shared<const std::string>(std::move(body));
  reply.momentary = momentary;
  return reply;
}

MHD_Result CollectField(void* head, MHD_ValueKind, const char* name, const char* value) {
  static_cast<RequestHead*>(head)->fields.emplace_back(name, value == nullptr ? "" : value);
  return MHD_YES;
}

ConnectionWatch::Connection* Watched(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info == nullptr ? nullptr
                         : static_cast<ConnectionWatch::Connection*>(info->socket_context);
}

}  // namespace

struct HttpServer::Exchange {
  HttpServer* server = nullptr;
  MHD_Connection* connection = nullptr;
  ConnectionWatch::Connection* watched = nullptr;
  std::string target;
  std::string client;
  std::string method;
  std::chrono::steady_clock::time_point start;
  bool begun = false;
  bool ready = false;    // a costly reply has arrived for a suspended request
  std::string assetTag;  // the ETag of an asset's reply
  Reply reply;
  std::shared_ptr<Outgoing> outgoing;
  int status = 0;
};

struct HttpServer::Callbacks {
  static void Connection(void* self, MHD_Connection* connection, void** context,
                         MHD_ConnectionNotificationCode code) {
    ConnectionWatch& watch = static_cast<HttpServer*>(self)->watch_;
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* info =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      if (info != nullptr) *context = watch.Opened(info->connect_fd, ClientAddress(connection));
    } else if (*context != nullptr) {
      watch.Closed(static_cast<ConnectionWatch::Connection*>(*context));
      *context = nullptr;
    }
  }

  static void* Begin(void* self, const char* uri, MHD_Connection* connection) {
    auto* server = static_cast<HttpServer*>(self);
    auto* exchange = new Exchange;
    exchange->server = server;
    exchange->connection = connection;
    exchange->watched = Watched(connection);
    if (exchange->watched != nullptr) server->watch_.RequestLineCame(exchange->watched);
    exchange->target = uri == nullptr ? "" : uri;
    exchange->client = ClientAddress(connection);
    exchange->start = std::chrono::steady_clock::now();
    server->inFlight_.fetch_add(1);
    return exchange;
  }

  static MHD_Result Handle(void* self, MHD_Connection* connection, const char*, const char* method,
                           const char* version, const char*, std::size_t* uploadSize,
                           void** state) {
    auto* server = static_cast<HttpServer*>(self);
    auto* exchange = static_cast<Exchange*>(*state);
    if (exchange == nullptr) {
      exchange = static_cast<Exchange*>(Begin(self, "", connection));
      *state = exchange;
    }
    if (exchange->ready) return Queue(*exchange, exchange->reply);
    if (exchange->status != 0) {
      // A body arriving after the answer was queued: it is not read.
      *uploadSize = 0;
      return MHD_YES;
    }
    if (exchange->begun) {
      // The second call: the request is whole, and the connection can be kept for the next.
      if (*uploadSize != 0)
        return Queue(*exchange, ErrorReply(413, "a request carries no body here"));
      return Answer(*server, *exchange);
    }
    // The first call, on the request line and the header: what is refused here is answered at
    // once, and the connection closed after it.
    exchange->begun = true;
    exchange->method = method;
    if (exchange->watched != nullptr) server->watch_.HeadWhole(exchange->watched);
    RequestHead head{version == nullptr ? "" : version, exchange->target, {}};
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectField, &head);
    if (const std::optional<HttpError> fault = FramingFault(head)) {
      Reply reply = ErrorReply(fault->Status(), fault->what());
      reply.closes = true;
      return Queue(*exchange, reply);
    }
    if (exchange->method != "GET" && exchange->method != "HEAD") {
      Reply reply = ErrorReply(405, "only GET and HEAD are answered");
      return Queue(*exchange, reply);
    }
    const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
    const bool body =
        (length != nullptr && std::strcmp(length, "0") != 0) ||
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Transfer-Encoding") != nullptr ||
        *uploadSize != 0;
    if (body) return Queue(*exchange, ErrorReply(413, "a request carries no body here"));
    if (exchange->target.size() > server->limits_.targetBytes) {
      return Queue(*exchange,
                   ErrorReply(414, "the request's target is longer than " +
                                       std::to_string(server->limits_.targetBytes) + " bytes"));
    }
    std::size_t headers = 0;
    for (const auto& [name, value] : head.fields) headers += name.size() + value.size() + 4;
    if (headers > server->limits_.headerBytes) {
      return Queue(*exchange,
                   ErrorReply(431, "the request's header fields are longer than " +
                                       std::to_string(server->limits_.headerBytes) + " bytes"));
    }
    return MHD_YES;
  }

  static MHD_Result Answer(HttpServer& server, Exchange& exchange) {
    RequestTarget target;
    try {
      target = ParseRequestTarget(exchange.target);
    } catch (const HttpError& error) {
      return Queue(exchange, ErrorReply(error.Status(), error.what()));
    }
    const auto route = std::find_if(std::begin(Routes), std::end(Routes),
                                    [&](const RouteEntry& r) { return target.path == r.path; });
    if (route == std::end(Routes)) {
      return Queue(exchange, ErrorReply(404,
                                        "no such path; the API is described at "
                                        "/api/openapi.json"));
    }
    switch (route->kind) {
      case RouteKind::Asset: {
        const std::string& tag = AssetTag(route->asset);
        exchange.assetTag = tag;
        const char* asked =
            MHD_lookup_connection_value(exchange.connection, MHD_HEADER_KIND, "If-None-Match");
        Reply reply;
        reply.contentType = route->contentType;
        if (asked != nullptr && tag == asked) {
          reply.status = 304;
          reply.body = std::make_shared<const std::string>();
        } else {
          reply.body = std::make_shared<const std::string>(*route->asset);
        }
        return Queue(exchange, reply);
      }
      case RouteKind::Status:
        return Queue(exchange, Document(server.StatusDocument(), route->contentType, true));
      case RouteKind::OpenApi: {
        static const std::string text = [] {
          Json document = Json::parse(OpenApiText);
          document["info"]["version"] = std::string(ProgramVersion());
          std::ostringstream out;
          WriteJson(out, document);
          return std::move(out).str();
        }();
        return Queue(exchange, Document(text, route->contentType, false));
      }
      case RouteKind::Rig:
        if (server.rig_ == nullptr) {
          return Queue(
              exchange,
              ErrorReply(404, "this server follows no rig (wavco serve --rig HOST[:PORT])"));
        }
        return Queue(exchange,
                     Document(RigDocumentText(server.rig_->View()), route->contentType, true));
      case RouteKind::Question:
        break;
    }
    // One reading of the files for the whole answer, and for the key of a shared one: a
    // changed file is a new reading, and never meets an answer of the old.
    const FilesInUse files = server.files_.InUse();
    const ApiQuestion question = route->question;
    // freq=rig becomes the rig's frequency now: the answer is that of the frequency, and is
    // not to be stored.
    QueryParameters parameters = target.parameters;
    const bool followsRig = AsksForRig(parameters);
    if (followsRig) {
      const std::optional<RigView> rig =
          server.rig_ ? std::optional<RigView>(server.rig_->View()) : std::nullopt;
      if (std::optional<Reply> refused = ResolveRigFrequency(parameters, rig ? &*rig : nullptr)) {
        return Queue(exchange, *refused);
      }
    }
    const auto answer = [files, question, parameters, followsRig,
                         data = server.files_.Directory()] {
      std::ostream discard(nullptr);  // warnings: the documents name the sunspots' source
      Reply reply = AnswerQuery(question, parameters, LiveFiles::Context(files, discard), data);
      if (followsRig) reply.momentary = true;
      return reply;
    };
    if (!IsCostly(question, parameters)) return Queue(exchange, answer());

    // Costly: the connection waits, without a thread, until the costly work delivers.
    QueryParameters sorted = parameters;
    std::sort(sorted.begin(), sorted.end());
    std::string key = target.path + " " + std::to_string(files.generation);
    for (const auto& [name, value] : sorted) key += "\n" + name + "=" + value;
    MHD_suspend_connection(exchange.connection);
    Exchange* waiting = &exchange;
    const bool taken = server.costly_.Ask(key, answer, [waiting](const Reply& reply) {
      waiting->reply = reply;
      waiting->ready = true;
      MHD_resume_connection(waiting->connection);
    });
    if (!taken) {
      Reply busy = ErrorReply(503, "the server is busy with maps; ask again in a moment");
      busy.retryAfterSeconds = 2;
      exchange.reply = busy;
      exchange.ready = true;
      MHD_resume_connection(exchange.connection);
    }
    return MHD_YES;
  }

  static MHD_Result Queue(Exchange& exchange, const Reply& reply) {
    exchange.reply = reply;
    exchange.outgoing = std::make_shared<Outgoing>();
    exchange.outgoing->body = exchange.reply.body;
    const bool api = exchange.target.rfind("/api/", 0) == 0;
    MHD_Response* response = MakeResponse(exchange.reply, api, exchange.assetTag,
                                          exchange.server->limits_.sendBlock, exchange.outgoing);
    if (response == nullptr) return MHD_NO;
    const MHD_Result queued =
        MHD_queue_response(exchange.connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    exchange.status = reply.status;
    return queued;
  }

  static void End(void* self, MHD_Connection*, void** state, MHD_RequestTerminationCode code) {
    auto* server = static_cast<HttpServer*>(self);
    auto* exchange = static_cast<Exchange*>(*state);
    if (exchange == nullptr) return;
    *state = nullptr;
    RequestRecord record;
    record.client = exchange->client;
    record.method = exchange->method;
    record.target = exchange->target;
    record.status = exchange->status;
    record.took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - exchange->start);
    const bool expired = exchange->watched != nullptr && server->watch_.Expired(exchange->watched);
    if (exchange->status != 0 && exchange->method != "HEAD") {
      const bool whole = code == MHD_REQUEST_TERMINATED_COMPLETED_OK;
      record.bytes = whole ? exchange->outgoing->body->size() : exchange->outgoing->sent.load();
      record.cut = CutReason(code);
    } else if (expired) {
      record.cut = "the request's head took longer than " +
                   std::to_string(server->limits_.headDeadline.count() / 1000) + " s";
    }
    server->log_.Line(RequestLogLine(record));
    if (exchange->status != 0) server->requests_.fetch_add(1);
    if (exchange->watched != nullptr) server->watch_.AnswerEnded(exchange->watched);
    delete exchange;
    server->inFlight_.fetch_sub(1);
  }
};

HttpServer::HttpServer(LiveFiles& files, ServeLog& log, int threads)
    : files_(files),
      log_(log),
      threads_(threads),
      costly_(std::max(1, std::min(threads, 2)), 8),
      watch_(limits_.headDeadline,
             [this](const ConnectionWatch::Connection& connection, std::chrono::microseconds age) {
               RequestRecord record;
               record.client = connection.client;
               record.took = age;
               record.cut = "the request's head took longer than " +
                            std::to_string(limits_.headDeadline.count() / 1000) + " s";
               log_.Line(RequestLogLine(record));
             }),
      started_(std::chrono::steady_clock::now()) {}

HttpServer::~HttpServer() { Stop(std::chrono::milliseconds(0)); }

void HttpServer::Start(int listeningSocket) {
  socket_ = listeningSocket;
  const unsigned flags =
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO;
  daemon_ = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &Callbacks::Handle, this, MHD_OPTION_LISTEN_SOCKET,
      listeningSocket, MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads_),
      MHD_OPTION_CONNECTION_LIMIT, limits_.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      limits_.connectionsPerClient, MHD_OPTION_CONNECTION_TIMEOUT, limits_.idleSeconds,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.connectionMemory, MHD_OPTION_NOTIFY_CONNECTION,
      &Callbacks::Connection, this, MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::Begin, this,
      MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::End, this, MHD_OPTION_END);
  if (daemon_ == nullptr) throw FatalError("wavco serve: the HTTP server could not start");
}

void HttpServer::Stop(std::chrono::milliseconds grace) {
  if (daemon_ == nullptr) return;
  const MHD_socket listening = MHD_quiesce_daemon(daemon_);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  // The costly work still waiting is answered 503; what runs finishes.
  costly_.Stop();
  while (inFlight_.load() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  if (listening != MHD_INVALID_SOCKET) ::close(listening);
}

}  // namespace wavco
