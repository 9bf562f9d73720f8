#pragma once

#include <httplib.h>

#include <functional>
#include <string>

namespace orvik::devserver {

// Registers the services' handlers so that each request first passes the common step (request record,
// switched-on faults), with its body already read.
class Rotas final {
public:
    using Manipulador = std::function<void(const httplib::Request&, httplib::Response&)>;
    // True when the common step answered the request itself.
    using Antes = std::function<bool(const httplib::Request&, httplib::Response&)>;

    Rotas(httplib::Server& servidor, Antes antes) : servidor_(servidor), antes_(std::move(antes)) {}

    void Post(const std::string& caminho, Manipulador manipulador) {
        servidor_.Post(caminho, Envolve(std::move(manipulador)));
    }
    void Get(const std::string& caminho, Manipulador manipulador) {
        servidor_.Get(caminho, Envolve(std::move(manipulador)));
    }

private:
    Manipulador Envolve(Manipulador manipulador) const {
        return [antes = antes_, manipulador = std::move(manipulador)](const httplib::Request& rq,
                                                                      httplib::Response& rs) {
            if (!antes(rq, rs))
                manipulador(rq, rs);
        };
    }

    httplib::Server& servidor_;
    Antes antes_;
};

} // namespace orvik::devserver
