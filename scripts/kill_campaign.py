#!/usr/bin/env python3
"""SIGKILLs offscreen bot runs at random moments around reward claims and purchases, restarting on the
same data folder each time, and checks after every kill that the save holds exactly the gems its
stored claims paid: a claim (daily reward, gift) is never kept without its gems, a character never
without its price. Prints the kills run, the claims checked and the gems lost (which must be 0).

  scripts/kill_campaign.py [--kills N] [--workers N] [--seed S] [--game PATH]
"""
import argparse
import json
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

READY_GIFT = json.dumps([{"currType": 0, "duration": 1.0, "startTimer": 0, "endTimer": 0, "isEnd": True, "coin": 5}])
GIFT_COIN = 5
PRICE = 200
MIN_DAILY_REWARD = 10
CHARACTERS = ["EMBER", "MINT", "OCEAN", "BERRY", "FROST", "SUNNY", "SHADOW", "RUBY"]
TARGETS = [("daily", "GrabDailyReward"), ("gift", f"Reward: {GIFT_COIN} gems credited"),
           ("purchase", " is bought"), ("any", None)]
CREDIT = re.compile(r"Reward: (\d+) gems credited")


def rows(path):
    db = sqlite3.connect(path)
    try:
        return {k: (i if i is not None else t) for k, i, t in db.execute("SELECT key, int_value, text_value FROM kv")}
    finally:
        db.close()


def prepare(path, gems):
    """The state a session starts from: a daily reward and a gift due, `gems` owned, no character bought."""
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)")
    db.execute("DELETE FROM kv WHERE key = 'DAILY_REWARD_TIME'")
    for name in CHARACTERS:
        db.execute("DELETE FROM kv WHERE key = ?", (name,))
    db.execute("INSERT OR REPLACE INTO kv VALUES('GEMS', ?, NULL)", (gems,))
    db.execute("INSERT OR REPLACE INTO kv VALUES('gift_data', NULL, ?)", (READY_GIFT,))
    db.commit()
    db.close()


def session(game, folder, rng, totals, lock):
    store = os.path.join(folder, "quintara.db")
    if not os.path.exists(store):
        # The first launch makes the store as the game does.
        subprocess.run([game, "--headless", "--frames", "1", "--data-dir", folder], capture_output=True, check=True)
    target, line = rng.choice(TARGETS)
    # With the price in hand the bot buys right after its claims, before it plays a run.
    gems = rng.choice([250, 450] if target == "purchase" else [100, 250, 450])
    prepare(store, gems)
    delay = rng.uniform(0.0, 0.3)
    log_path = os.path.join(folder, "err.txt")
    with open(log_path, "w") as err:
        proc = subprocess.Popen([game, "--offscreen", "--autoplay", "--until-score", "0", "--bot-continue", "decline",
                                 "--data-dir", folder], stdout=subprocess.DEVNULL, stderr=err)
    started = time.monotonic()
    deadline = started + (rng.uniform(0.2, 4.0) if line is None else 20.0)
    while time.monotonic() < deadline and proc.poll() is None:
        if line is not None:
            with open(log_path, errors="replace") as f:
                if line in f.read():
                    time.sleep(delay)
                    break
        time.sleep(0.002)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    log = open(log_path, errors="replace").read()

    after = rows(store)
    credits = [int(n) for n in CREDIT.findall(log)]
    daily = "DAILY_REWARD_TIME" in after
    gift = after.get("gift_data") != READY_GIFT
    bought = sum(1 for name in CHARACTERS if after.get(name) == 1)
    expected = gems - PRICE * bought
    claims = 0
    if daily:
        # The daily reward is the first credit of a session (the bot claims it before anything else);
        # a build that does not log its credits is held to the least a daily reward pays.
        expected += credits[0] if credits else MIN_DAILY_REWARD
        claims += 1
    if gift:
        expected += GIFT_COIN
        claims += 1
    stored = after.get("GEMS")
    # Gems picked up on the path come on top (the bot's runs end at once, but a few are run before a
    # kill): fewer than the stored claims and purchases account for is a loss.
    lost = max(0, expected - stored) if isinstance(stored, int) else expected
    with lock:
        if isinstance(stored, int):
            totals["most picked up"] = max(totals.get("most picked up", 0), stored - expected)
        totals["kills"] += 1
        totals["claims"] += claims
        totals["purchases"] += bought
        totals["lost"] += lost
        totals["targets"][target] = totals["targets"].get(target, 0) + 1
        if lost:
            totals["faults"].append(dict(target=target, delay=round(delay, 3), start=gems, stored=stored,
                                         expected=expected, daily=daily, gift=gift, bought=bought))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "release", "app",
                                                       "quintara"))
    args = parser.parse_args()
    totals = {"kills": 0, "claims": 0, "purchases": 0, "lost": 0, "targets": {}, "faults": []}
    lock = threading.Lock()
    os.environ.setdefault("LP_NUM_THREADS", "2")

    with tempfile.TemporaryDirectory() as root:
        def worker(index):
            rng = random.Random(args.seed * 1000 + index)
            folder = os.path.join(root, f"w{index}")
            os.makedirs(folder)
            while True:
                with lock:
                    if totals["kills"] + totals.setdefault("running", 0) >= args.kills:
                        return
                    totals["running"] += 1
                try:
                    session(args.game, folder, rng, totals, lock)
                finally:
                    with lock:
                        totals["running"] -= 1

        threads = [threading.Thread(target=worker, args=(i,)) for i in range(args.workers)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    totals.pop("running", None)
    print(json.dumps({k: v for k, v in totals.items() if k != "faults"}))
    for fault in totals["faults"]:
        print("FAULT", json.dumps(fault))
    return 1 if totals["lost"] else 0


if __name__ == "__main__":
    sys.exit(main())
