// A cross-promotion feed and the answers the web client must handle, served on 127.0.0.1 to the
// page under test from another origin (so, as a real feed server must, it allows the page to read
// its answers; /no-cors does not). Open and closed requests to /hang are counted.
'use strict';
const http = require('http');
const zlib = require('zlib');

// A PNG of `width` x `height` opaque pixels, a colour gradient.
function png(width, height) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits a sample
  header[9] = 2;  // RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const at = y * (width * 3 + 1) + 1 + x * 3;
      rows[at] = (x * 255) / width;
      rows[at + 1] = (y * 255) / height;
      rows[at + 2] = 160;
    }
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

class FeedServer {
  constructor() {
    this.hangsOpened = 0;
    this.hangsClosed = 0;
    this.asked = [];  // paths in the order they came
    this.server = http.createServer((req, res) => this.answer(req, res));
  }

  listen() {
    return new Promise((resolve) => this.server.listen(0, '127.0.0.1', resolve));
  }

  url(path) {
    return 'http://127.0.0.1:' + this.server.address().port + path;
  }

  close() {
    this.server.closeAllConnections();
    this.server.close();
  }

  answer(req, res) {
    const path = req.url;
    this.asked.push(path);
    const headers = path === '/no-cors' ? {} : {'Access-Control-Allow-Origin': '*'};
    const send = (status, body, type = 'text/plain', more = {}) => {
      res.writeHead(status, {...headers, 'Content-Type': type,
                             'Content-Length': Buffer.byteLength(body), ...more});
      res.end(body);
    };
    const redirect = (to) => {
      res.writeHead(302, {...headers, Location: to, 'Content-Length': 0});
      res.end();
    };
    let m;
    if (path === '/hello' || path === '/no-cors') {
      send(200, 'hello world');
    } else if (path === '/empty') {
      res.writeHead(204, headers);
      res.end();
    } else if ((m = /^\/redirect\/(\d+)$/.exec(path))) {
      redirect(+m[1] > 0 ? '/redirect/' + (m[1] - 1) : '/hello');
    } else if (path === '/to-file') {
      redirect('file:///etc/hostname');
    } else if (path === '/to-ftp') {
      redirect('ftp://127.0.0.1/x');
    } else if ((m = /^\/bytes\/(\d+)$/.exec(path))) {
      send(200, 'b'.repeat(+m[1]));
    } else if ((m = /^\/stream\/(\d+)$/.exec(path))) {
      // No length announced: the body comes in chunks.
      res.writeHead(200, headers);
      const body = 's'.repeat(+m[1]);
      for (let at = 0; at < body.length; at += 300) res.write(body.slice(at, at + 300));
      res.end();
    } else if (path === '/endless') {
      res.writeHead(200, headers);
      const more = () => {
        while (!res.destroyed && res.write('e'.repeat(4096))) {
        }
      };
      res.on('drain', more);
      more();
    } else if (path === '/hang') {
      ++this.hangsOpened;
      res.on('close', () => ++this.hangsClosed);
    } else if (path === '/feed') {
      send(200, JSON.stringify({pakagenname: 'com.halvik.tank', url: this.url('/pic.png'), bit: 1}),
           'application/json');
    } else if (path === '/pic.png') {
      send(200, png(240, 100), 'image/png');
    } else if (path === '/big-feed') {
      // A record, but past the feed's 16 KiB.
      send(200, JSON.stringify({pakagenname: 'com.halvik.tank', pad: 'x'.repeat(16 * 1024)}),
           'application/json');
    } else {
      send(404, 'no such page');
    }
  }

  // Waits until `count()` reaches `n`; false after `ms`.
  async waitFor(count, n, ms) {
    for (const until = Date.now() + ms; Date.now() < until;) {
      if (count() >= n) return true;
      await new Promise((r) => setTimeout(r, 20));
    }
    return count() >= n;
  }
}

module.exports = {FeedServer};
