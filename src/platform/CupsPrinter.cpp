#include "platform/CupsPrinter.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/FatalError.h"

namespace wavco {
namespace {

constexpr const char* JobTitle = "wavcopre";
constexpr const char* DocumentName = "chart";

// Held-back bytes go to the spooler at each line end, or sooner when this many pile up.
constexpr std::size_t MaxPending = 4096;

// A server that does not answer within these times counts as one that cannot be reached
// (connecting) or as one that refused or failed the job (any later request), rather than
// holding the program.
constexpr int ConnectTimeoutMs = 10000;
constexpr double RequestTimeoutSeconds = 30.0;

// The functions of the library the printer calls, each applied to X: the one list from which
// the pointers are declared and bound.
#define WAVCO_CUPS_FUNCTIONS(X) \
  X(cupsAddOption)              \
  X(cupsCancelJob2)             \
  X(cupsCopyDestInfo)           \
  X(cupsCreateJob)              \
  X(cupsEncryption)             \
  X(cupsFindDestDefault)        \
  X(cupsFinishDocument)         \
  X(cupsFreeDestInfo)           \
  X(cupsFreeDests)              \
  X(cupsFreeOptions)            \
  X(cupsGetDestMediaByName)     \
  X(cupsGetNamedDest)           \
  X(cupsGetOption)              \
  X(cupsLastErrorString)        \
  X(cupsServer)                 \
  X(cupsStartDocument)          \
  X(cupsWriteRequestData)       \
  X(httpClose)                  \
  X(httpConnect2)               \
  X(httpSetTimeout)             \
  X(ippGetString)               \
  X(ippPort)                    \
  X(pwgMediaForLegacy)          \
  X(pwgMediaForPPD)

// The CUPS library, loaded when the first chart prints. Linking it would load some thirty
// libraries (TLS, Kerberos, D-Bus...) at every start-up, which costs more than the rest of the
// start-up together, for a printer most runs never use. The header still gives the types.
class CupsLibrary {
 public:
  static const CupsLibrary& Get() {
    static const CupsLibrary library;
    return library;
  }

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& LoadError() const { return loadError_; }

#define WAVCO_CUPS_FUNCTION(name) decltype(&::name) name = nullptr;
  WAVCO_CUPS_FUNCTIONS(WAVCO_CUPS_FUNCTION)
#undef WAVCO_CUPS_FUNCTION

 private:
  static constexpr const char* LibraryName = "libcups.so.2";

  CupsLibrary() {
    handle_ = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      loadError_ =
          std::string("the printing library ") + LibraryName + " cannot be loaded: " + ::dlerror();
      return;
    }
    bool complete = true;
    auto bind = [&](auto& function, const char* name) {
      function =
          reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle_, name));
      complete = complete && function != nullptr;
    };
#define WAVCO_CUPS_BIND(name) bind(name, #name);
    WAVCO_CUPS_FUNCTIONS(WAVCO_CUPS_BIND)
#undef WAVCO_CUPS_BIND
    if (!complete) {
      loadError_ = std::string("the printing library ") + LibraryName +
                   " lacks functions this program needs";
      ::dlclose(handle_);
      handle_ = nullptr;
    }
  }

  void* handle_ = nullptr;
  std::string loadError_;
};

class CupsSpooler : public PrintSpooler {
 public:
  ~CupsSpooler() override { Disconnect(); }

  bool Connect() override {
    Disconnect();
    if (!cups_->Loaded()) return false;
    http_ = cups_->httpConnect2(cups_->cupsServer(), cups_->ippPort(), nullptr, AF_UNSPEC,
                                cups_->cupsEncryption(), 1, ConnectTimeoutMs, nullptr);
    if (http_ == nullptr) return false;
    // With no callback to ask, an answer that does not come within this time fails the request.
    cups_->httpSetTimeout(http_, RequestTimeoutSeconds, nullptr, nullptr);
    return true;
  }

  void Disconnect() override {
    ForgetDestination();
    if (http_ != nullptr) cups_->httpClose(http_);
    http_ = nullptr;
  }

  PrintDestination DefaultDestination() override {
    ForgetDestination();
    // No name asks for the user's default: PRINTER or LPDEST, then the lpoptions files,
    // then the server's default.
    destination_ = cups_->cupsGetNamedDest(http_, nullptr, nullptr);
    PrintDestination found;
    if (destination_ == nullptr) return found;
    found.name = destination_->name;
    for (int index = 0; index < destination_->num_options; ++index) {
      found.options.emplace_back(destination_->options[index].name,
                                 destination_->options[index].value);
    }
    // The scheduler's own name for a queue without a driver, whose jobs are not filtered.
    const char* model = DestinationOption("printer-make-and-model");
    found.raw = model != nullptr && std::string_view(model) == "Local Raw Printer";
    if (!found.raw) found.sheet = DestinationSheet();
    return found;
  }

  int CreateJob(const std::string& destination, const std::string& title,
                const PrintOptions& options) override {
    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [name, value] : options) {
      count = cups_->cupsAddOption(name.c_str(), value.c_str(), count, &list);
    }
    const int job = cups_->cupsCreateJob(http_, destination.c_str(), title.c_str(), count, list);
    cups_->cupsFreeOptions(count, list);
    return job;
  }

  bool StartDocument(const std::string& destination, int job, const std::string& name) override {
    return cups_->cupsStartDocument(http_, destination.c_str(), job, name.c_str(), CUPS_FORMAT_TEXT,
                                    1) == HTTP_STATUS_CONTINUE;
  }

  bool WriteData(std::string_view bytes) override {
    return cups_->cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
  }

  bool FinishDocument(const std::string& destination) override {
    // Every status below the redirection ones is a success, some with a remark.
    return cups_->cupsFinishDocument(http_, destination.c_str()) <
           IPP_STATUS_REDIRECTION_OTHER_SITE;
  }

  void CancelJob(const std::string& destination, int job) override {
    // On a connection of its own: the job's may have broken off in the middle of a document.
    Disconnect();
    if (!Connect()) return;
    cups_->cupsCancelJob2(http_, destination.c_str(), job, 0);
    Disconnect();
  }

  std::string ServerName() override { return cups_->Loaded() ? cups_->cupsServer() : "CUPS"; }

  std::string LastErrorText() override {
    return cups_->Loaded() ? cups_->cupsLastErrorString() : cups_->LoadError();
  }

 private:
  const char* DestinationOption(const char* name) const {
    return cups_->cupsGetOption(name, destination_->num_options, destination_->options);
  }

  // The sheet of a media size: CUPS gives sizes in hundredths of a millimetre.
  static Sheet SheetOf(const cups_size_t& size) {
    auto points = [](int hundredthsMm) { return hundredthsMm * 72.0 / 2540.0; };
    return Sheet{points(size.width), points(size.length), points(size.left),
                 points(size.right), points(size.bottom), points(size.top)};
  }

  // The media the destination's options name (media, as lp -o media takes it, or a PPD's
  // PageSize), else the queue's default; nothing when the queue describes no media.
  std::optional<Sheet> DestinationSheet() {
    cups_dinfo_t* info = cups_->cupsCopyDestInfo(http_, destination_);
    if (info == nullptr) return std::nullopt;
    // The queue's default by the name it gives: cupsGetDestMediaDefault does not follow it (it
    // answers Letter for a queue set to A4), and a guess is no better than CommonSheet.
    ipp_attribute_t* queueDefault = cups_->cupsFindDestDefault(http_, destination_, info, "media");
    const char* queueMedia =
        queueDefault == nullptr ? nullptr : cups_->ippGetString(queueDefault, 0, nullptr);
    cups_size_t size{};
    bool known = false;
    for (const char* value :
         {DestinationOption("media"), DestinationOption("PageSize"), queueMedia}) {
      if (value == nullptr) continue;
      // A media option may also name a tray or a type beside the size: "A4,tray-1".
      std::string names = value;
      for (std::size_t start = 0; !known && start <= names.size();) {
        const std::size_t end = std::min(names.find(',', start), names.size());
        known = MediaNamed(info, names.substr(start, end - start), size);
        start = end + 1;
      }
      if (known) break;
    }
    cups_->cupsFreeDestInfo(info);
    if (!known || size.width <= 0 || size.length <= 0) return std::nullopt;
    return SheetOf(size);
  }

  // The size of the media of that name: a standard one (iso_a4_210x297mm) as the destination
  // gives it, with its strips; a PPD's or lp's short name (A4, Letter) by the standard one it
  // stands for, or by its size alone where the destination does not list it.
  bool MediaNamed(cups_dinfo_t* info, const std::string& name, cups_size_t& size) {
    if (name.empty()) return false;
    if (cups_->cupsGetDestMediaByName(http_, destination_, info, name.c_str(), 0, &size) != 0) {
      return true;
    }
    pwg_media_t* media = cups_->pwgMediaForPPD(name.c_str());
    if (media == nullptr) media = cups_->pwgMediaForLegacy(name.c_str());
    if (media == nullptr || media->pwg == nullptr) return false;
    if (cups_->cupsGetDestMediaByName(http_, destination_, info, media->pwg, 0, &size) != 0) {
      return true;
    }
    size = cups_size_t{};
    size.width = media->width;
    size.length = media->length;
    return true;
  }

  void ForgetDestination() {
    if (destination_ != nullptr) cups_->cupsFreeDests(1, destination_);
    destination_ = nullptr;
  }

  // Loaded by the first use, which is the first Connect.
  struct LazyLibrary {
    const CupsLibrary* operator->() const { return &CupsLibrary::Get(); }
  } cups_;
  http_t* http_ = nullptr;
  cups_dest_t* destination_ = nullptr;
};

std::string UnreachableServerReport(const std::string& server, const std::string& reason) {
  return "Printer not ready: the print server cannot be reached (" + server + ": " + reason + ")";
}

}  // namespace

std::unique_ptr<PrintSpooler> MakeCupsSpooler() { return std::make_unique<CupsSpooler>(); }

CupsPrinter::CupsPrinter() : ownSpooler_(MakeCupsSpooler()), spooler_(*ownSpooler_) {}

CupsPrinter::CupsPrinter(PrintSpooler& spooler) : spooler_(spooler) {}

CupsPrinter::~CupsPrinter() {
  if (job_ == 0) return;
  spooler_.CancelJob(destination_, job_);
  spooler_.Disconnect();
}

void CupsPrinter::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (job_ == 0) OpenJob();
  pending_.append(bytes);
  if (bytes.find('\n') != std::string_view::npos || pending_.size() >= MaxPending) {
    WritePending();
  }
}

void CupsPrinter::EndJob() {
  if (job_ == 0) return;
  WritePending();
  if (!spooler_.FinishDocument(destination_)) {
    Fail("Printer not ready: the print job failed: " + spooler_.LastErrorText());
  }
  job_ = 0;
  spooler_.Disconnect();
}

void CupsPrinter::OpenJob() {
  pending_.clear();
  if (!spooler_.Connect()) {
    Fail(UnreachableServerReport(spooler_.ServerName(), spooler_.LastErrorText()));
  }
  const PrintDestination destination = spooler_.DefaultDestination();
  destination_ = destination.name;
  if (destination_.empty()) {
    Fail("Printer not ready: no default printer is set (see lpstat -d / lpoptions -d)");
  }
  // The destination's own options apply, as they do for lp. A queue that lays the text out
  // is also told how to set the page on one sheet, where those options leave it open.
  PrintOptions options = destination.options;
  if (!destination.raw) {
    const PrintOptions layout =
        OnePageOptions(destination.sheet.value_or(CommonSheet), destination.options);
    options.insert(options.end(), layout.begin(), layout.end());
  }
  const int job = spooler_.CreateJob(destination_, JobTitle, options);
  if (job == 0) Fail("Printer not ready: the print job was refused: " + spooler_.LastErrorText());
  job_ = job;
  if (!spooler_.StartDocument(destination_, job_, DocumentName)) {
    Fail("Printer not ready: the print job was refused: " + spooler_.LastErrorText());
  }
}

void CupsPrinter::WritePending() {
  if (pending_.empty()) return;
  if (!spooler_.WriteData(pending_)) {
    Fail("Printer not ready: the print job failed: " + spooler_.LastErrorText());
  }
  pending_.clear();
}

void CupsPrinter::Fail(const std::string& report) {
  if (job_ != 0) spooler_.CancelJob(destination_, job_);
  job_ = 0;
  pending_.clear();
  spooler_.Disconnect();
  throw FatalError(report);
}

}  // namespace wavco
