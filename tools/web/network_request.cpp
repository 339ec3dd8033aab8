/*
 * Copies the URL, silence time-out and redirect cap onto a QNetworkRequest, whose redirect and
 * cache policies are always fixed.
 */
#include "network_request.h"

QNetworkRequest networkRequest(const platform::WebRequest &request)
{
    QNetworkRequest out(request.url);
    out.setTransferTimeout(request.silenceMs);
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    out.setMaximumRedirectsAllowed(request.maxRedirects);
    out.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return out;
}
