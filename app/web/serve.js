// A small static server for the built page, on the loopback interface only. Files with a .gz
// beside them are sent compressed to browsers that take gzip, as a real host would serve them.
//   node serve.js SITE_DIR [PORT]     (port 0: any free port) prints the address once listening
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8480);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".json": "application/json", ".svg": "image/svg+xml", ".png": "image/png",
};

const server = http.createServer((req, res) => {
  let rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  if (rel.endsWith("/")) rel += "index.html";
  const file = path.join(root, path.normalize(rel));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) { res.writeHead(404); res.end("not found"); return; }
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                      "Cache-Control": "no-cache" };
    let send = file;
    const gz = file + ".gz";
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && fs.existsSync(gz)) {
      send = gz;
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    headers["Content-Length"] = fs.statSync(send).size;
    res.writeHead(200, headers);
    if (req.method === "HEAD") { res.end(); return; }
    fs.createReadStream(send).pipe(res);
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log("http://127.0.0.1:" + server.address().port + "/");
});
