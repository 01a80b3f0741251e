/*
 * Translates system and asio errors into the numbered names of SocketError, by a table keyed on
 * errno, and wraps such a result as an exception for calls that fail at once. Several errno values
 * may share one entry's meaning: EPIPE and ECONNRESET both become ConnectionReset.
 */
#include "engine/net/SocketError.h"

#include <asio/error.hpp>

#include <cerrno>

namespace KestroEngine {

namespace {

struct Known {
    int errnoValue;
    int number;
    const char* name;
};

// errno values and the enumeration's names and numbers for them.
constexpr Known kKnown[] = {
    {ECANCELED, 995, "OperationAborted"},
    {EINTR, 10004, "Interrupted"},
    {EACCES, 10013, "AccessDenied"},
    {EFAULT, 10014, "Fault"},
    {EINVAL, 10022, "InvalidArgument"},
    {EMFILE, 10024, "TooManyOpenSockets"},
    {EWOULDBLOCK, 10035, "WouldBlock"},
    {EINPROGRESS, 10036, "InProgress"},
    {EALREADY, 10037, "AlreadyInProgress"},
    {ENOTSOCK, 10038, "NotSocket"},
    {EDESTADDRREQ, 10039, "DestinationAddressRequired"},
    {EMSGSIZE, 10040, "MessageSize"},
    {EPROTOTYPE, 10041, "ProtocolType"},
    {ENOPROTOOPT, 10042, "ProtocolOption"},
    {EPROTONOSUPPORT, 10043, "ProtocolNotSupported"},
    {ESOCKTNOSUPPORT, 10044, "SocketNotSupported"},
    {EOPNOTSUPP, 10045, "OperationNotSupported"},
    {EPFNOSUPPORT, 10046, "ProtocolFamilyNotSupported"},
    {EAFNOSUPPORT, 10047, "AddressFamilyNotSupported"},
    {EADDRINUSE, 10048, "AddressAlreadyInUse"},
    {EADDRNOTAVAIL, 10049, "AddressNotAvailable"},
    {ENETDOWN, 10050, "NetworkDown"},
    {ENETUNREACH, 10051, "NetworkUnreachable"},
    {ENETRESET, 10052, "NetworkReset"},
    {ECONNABORTED, 10053, "ConnectionAborted"},
    {ECONNRESET, 10054, "ConnectionReset"},
    {EPIPE, 10054, "ConnectionReset"},
    {ENOBUFS, 10055, "NoBufferSpaceAvailable"},
    {EISCONN, 10056, "IsConnected"},
    {ENOTCONN, 10057, "NotConnected"},
    {ESHUTDOWN, 10058, "Shutdown"},
    {ETIMEDOUT, 10060, "TimedOut"},
    {ECONNREFUSED, 10061, "ConnectionRefused"},
    {EHOSTDOWN, 10064, "HostDown"},
    {EHOSTUNREACH, 10065, "HostUnreachable"},
};

}  // namespace

// Special cases come before the table, and anything unmatched ends as -1, which ok() still counts
// as a failure.
SocketError SocketError::From(const std::error_code& error) {
    if (!error) return Success();
    // The peer's orderly close is not an error: it shows as a receive of 0 bytes.
    if (error == asio::error::eof) return Success();
    if (error == asio::error::operation_aborted) return {995, "OperationAborted"};
    // A value is an errno only in the system category; the same number from another category means
    // something else and must not be looked up.
    if (error.category() == asio::error::get_system_category() || error.category() == std::system_category())
        for (const Known& k : kKnown)
            if (k.errnoValue == error.value()) return {k.number, k.name};
    return {-1, "SocketError"};
}

// The base is initialised before m_error, so the text, such as "ConnectionReset(10054)", is built
// before the error is moved away.
SocketException::SocketException(SocketError error)
    : std::runtime_error(error.name + "(" + std::to_string(error.number) + ")"), m_error(std::move(error)) {}

}  // namespace KestroEngine
