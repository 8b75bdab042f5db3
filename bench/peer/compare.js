// The same synthetic brain answered by RiveScript-js and by Tobrin, in one run.
//   npm install && node compare.js [--driver PATH] [--sizes 1000,10000,100000] [--replies N] [--literal]
// (--literal: Tobrin searches its tables line by line, as before its indexes)
// Tobrin's driver writes the brain (dict.ai and the rest, inputs.txt); its keys become
// RiveScript triggers with the closest rule RiveScript has (a word or words anywhere in the
// line, a line that begins with a word); then both answer the same input lines and the
// times per reply, load times and resident memory are printed side by side.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const RiveScript = require("rivescript");

function option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at === -1 ? fallback : process.argv[at + 1];
}
const driver = path.resolve(option("--driver", path.join(__dirname, "../../build/bench/tobrin_peer_driver")));
const sizes = option("--sizes", "1000,10000,100000").split(",").map(Number);

// RiveScript triggers hold lower-case words and wildcards only.
function words(text) {
    return text.toLowerCase().replace(/[^a-z0-9 ]/g, "").split(" ").filter((w) => w.length > 0);
}

function trigger(key) {
    if (key.includes(" ") && !key.endsWith(" ") && key.indexOf(" ") >= 1) {
        return "[*] " + words(key).join(" [*] ") + " [*]"; // phrase: the words in order
    }
    const bare = /^[$X^]/.test(key) ? key.slice(1) : key;
    if (key.includes("jak")) return words(key).join(" ") + " [*]"; // the line begins with it
    return "[*] " + words(bare).join(" ") + " [*]"; // a word anywhere
}

function rivescriptSource(dictText) {
    const seen = new Set();
    const out = ["! version = 2.0", ""];
    for (const line of dictText.split(/\r\n|\r|\n/)) {
        const eq = line.indexOf("=");
        if (eq <= 0) continue;
        const key = line.slice(0, eq);
        if (words(key).length === 0) continue;
        const t = trigger(key);
        if (seen.has(t)) continue;
        seen.add(t);
        const answer = line.slice(eq + 1).split(";")[0].replace(/[{}#@<>]/g, "") || "Hmm.";
        out.push("+ " + t, "- " + answer, "");
    }
    out.push("+ *", "- Hmm.", "");
    return { source: out.join("\n"), triggers: seen.size + 1 };
}

const mib = (bytes) => bytes / (1024 * 1024);

// One size in this process, so that its memory is its own.
async function measure(size) {
    const dir = path.join(os.tmpdir(), "tobrin-peer-" + size);
    execFileSync(driver, ["write", dir, String(size)]);
    const inputs = fs.readFileSync(path.join(dir, "inputs.txt"), "latin1").split("\r\n").filter((l) => l);
    // RiveScript takes seconds a reply at 100,000 triggers: fewer lines there, the same for both.
    const replies = Number(option("--replies", size >= 100000 ? 20 : size >= 10000 ? 100 : 1000));
    global.gc();
    const rssBefore = process.memoryUsage().rss;
    const loadStart = process.hrtime.bigint();
    const { source, triggers } = rivescriptSource(fs.readFileSync(path.join(dir, "dict.ai"), "latin1"));
    const bot = new RiveScript({ utf8: false });
    bot.stream(source);
    bot.sortReplies();
    const loadMs = Number(process.hrtime.bigint() - loadStart) / 1e6;
    global.gc();
    const rssLoaded = process.memoryUsage().rss;
    const start = process.hrtime.bigint();
    for (const line of inputs.slice(0, replies)) await bot.reply("user", line);
    const rivePerReply = Number(process.hrtime.bigint() - start) / 1e6 / replies;

    const driverArgs = ["run", dir, String(replies)];
    if (process.argv.includes("--literal")) driverArgs.push("--literal");
    const tobrin = JSON.parse(execFileSync(driver, driverArgs).toString());
    // The first replies of a run pay for first uses (the names file, caches); Tobrin is fast
    // enough to show its figure over all the lines as well.
    driverArgs[2] = String(inputs.length);
    const tobrinAll = JSON.parse(execFileSync(driver, driverArgs).toString());
    return {
        lines: tobrin.lines,
        triggers,
        replies,
        tobrin_ms_per_reply: tobrin.per_reply_ms,
        tobrin_ms_per_reply_all_lines: tobrinAll.per_reply_ms,
        rivescript_ms_per_reply: rivePerReply,
        ratio: rivePerReply / tobrin.per_reply_ms,
        tobrin_load_ms: tobrin.load_ms,
        rivescript_load_ms: loadMs,
        tobrin_rss_mib: tobrin.rss_after_load_mib,
        tobrin_rss_added_mib: tobrin.rss_after_load_mib - tobrin.rss_before_load_mib,
        rivescript_rss_mib: mib(rssLoaded),
        rivescript_rss_added_mib: mib(rssLoaded - rssBefore),
    };
}

async function main() {
    const one = option("--one", null);
    if (one !== null) {
        console.log(JSON.stringify(await measure(Number(one))));
        return;
    }
    const rows = [];
    for (const size of sizes) {
        const args = ["--expose-gc", __filename, "--one", String(size), "--driver", driver];
        if (option("--replies", null)) args.push("--replies", option("--replies", null));
        if (process.argv.includes("--literal")) args.push("--literal");
        const row = JSON.parse(execFileSync(process.execPath, args, { maxBuffer: 1 << 20 }).toString());
        console.log(JSON.stringify(row));
        rows.push(row);
    }
    console.log("\nlines    | replies | Tobrin ms/reply (all lines) | RiveScript ms/reply | ratio   | load ms T / R   | RSS MiB T / R (added by the brain)");
    for (const r of rows) {
        console.log(
            `${String(r.lines).padEnd(8)} | ${String(r.replies).padEnd(7)} | ${r.tobrin_ms_per_reply.toFixed(4)} ` +
                `(${r.tobrin_ms_per_reply_all_lines.toFixed(4)})`.padEnd(12) +
                `| ${r.rivescript_ms_per_reply.toFixed(3).padEnd(19)} | ${r.ratio.toFixed(0).padEnd(7)} | ` +
                `${r.tobrin_load_ms.toFixed(0)} / ${r.rivescript_load_ms.toFixed(0)}`.padEnd(16) +
                ` | ${r.tobrin_rss_mib.toFixed(1)} / ${r.rivescript_rss_mib.toFixed(1)}` +
                ` (${r.tobrin_rss_added_mib.toFixed(1)} / ${r.rivescript_rss_added_mib.toFixed(1)})`
        );
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
